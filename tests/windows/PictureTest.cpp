// The pictures as the windows show them: the pixels of their SVG sources, whether copied from
// the bitmaps the build rendered or drawn at run time.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Platform.h"
#include "windows/Program.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tarnivel::testing {
namespace {

// The program set up as at its start, which makes the compiled-in pictures reachable.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { setUpProgramAroundTheStartWindow(); }
    void TearDown() override { destroyForms(); }
};

// How far apart two images of one size are: the most any channel of a pixel differs.
int farthestApart(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int by = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            most = std::max(most, by);
        }
    }
    return most;
}

// The start window's two pictures are copied from the bitmaps the build rendered, at 1x and 2x;
// other scales, and the other pictures, are drawn from their SVG. Either way the pixels are the
// picture's own, as Qt's SVG renderer draws it at that many device pixels.
TEST_F(PictureTest, PicturesAreTheirOwnPixelsCopiedOrDrawn) {
    struct Case {
        const char* resource;
        qreal density;
        bool copied;
    };
    for (const Case& c : {Case{":/title.svg", 1.0, true}, Case{":/title.svg", 2.0, true},
                          Case{":/title.svg", 1.25, false}, Case{":/ok.svg", 1.0, true},
                          Case{":/ok.svg", 2.0, true}, Case{":/ok.svg", 1.5, false},
                          Case{":/logo.svg", 1.0, false}, Case{":/night.svg", 2.0, false}}) {
        const QString resource = QString::fromLatin1(c.resource);
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2").arg(resource).arg(c.density)));
        QSvgRenderer source(resource);
        const QSizeF size = source.defaultSize();
        const toolkit::Picture picture(resource);
        EXPECT_EQ(picture.defaultSize(), size);
        EXPECT_EQ(picture.isBitmapAt(size, c.density), c.copied);
        const QSize pixels = (size * c.density).toSize();
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QImage shown = drawn;
        {
            QPainter painter(&drawn);   // device pixels, as the build renders them
            source.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        shown.setDevicePixelRatio(c.density);
        {
            QPainter painter(&shown);
            picture.render(painter, QRectF(QPointF(0, 0), size));
        }
        shown.setDevicePixelRatio(1);
        // Qt may set large letters through another path from one run to the next, which moves
        // their antialiased edges by a few levels; anything else would be far more.
        EXPECT_LE(farthestApart(shown, drawn), 16) << "the picture shown is not the picture";
    }
    EXPECT_FALSE(toolkit::Picture(QStringLiteral(":/title.svg")).isBitmapAt({600, 400}, 1.0))
        << "a stretched picture is drawn";
}

}  // namespace
}  // namespace tarnivel::testing
