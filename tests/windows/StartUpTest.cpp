// The program's start as the player meets it: the start window first, the other eight windows
// right behind it, before any click or key can reach one.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLoop.h"

#include "game/GameState.h"
#include "toolkit/Platform.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace tarnivel::testing {
namespace {

// Whether all nine windows exist and the lottery's display refresh runs.
bool allNineReady() {
    for (const toolkit::Form* form : {static_cast<toolkit::Form*>(Form1), static_cast<toolkit::Form*>(Form2),
                                      static_cast<toolkit::Form*>(Form3), static_cast<toolkit::Form*>(Form4),
                                      static_cast<toolkit::Form*>(Form5), static_cast<toolkit::Form*>(Form6),
                                      static_cast<toolkit::Form*>(Form7), static_cast<toolkit::Form*>(Form8),
                                      static_cast<toolkit::Form*>(Form9)}) {
        if (!form) return false;
    }
    return Form5->Timer1->isEnabled();
}

// Calls look() when the next event of the given type reaches the object, before it acts on it.
class Watch : public QObject {
public:
    Watch(QObject* object, QEvent::Type type, std::function<void()> look)
        : object_(object), type_(type), look_(std::move(look)) {
        object->installEventFilter(this);
    }
    ~Watch() override { object_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == object_ && event->type() == type_ && look_) std::exchange(look_, nullptr)();
        return false;
    }

private:
    QObject* object_;
    QEvent::Type type_;
    std::function<void()> look_;
};

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameState = GameState{};
        lottery = Lottery{};
        setUpProgramAroundTheStartWindow();
    }
    void TearDown() override { destroyForms(); }

    // Opens the start window and closes it again once inside() has run in its loop.
    static void withStartWindow(const std::function<void()>& inside) {
        inLoop(Form1, [] { Form1->run(); }, [&] {
            inside();
            Form1->close();
        });
    }
};

// The start window paints its first frame before the other windows are made, and they are all
// there, the lottery's refresh running, once that frame is out.
TEST_F(StartUpTest, TheOtherWindowsFollowTheStartWindowsFirstFrame) {
    EXPECT_FALSE(allNineReady());
    bool readyAtFirstPaint = true;
    Watch paint(Form1, QEvent::Paint, [&] { readyAtFirstPaint = allNineReady(); });
    withStartWindow([&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor(allNineReady));
    });
    EXPECT_FALSE(readyAtFirstPaint);
    EXPECT_TRUE(allNineReady());
}

// A key already waiting when the start window opens, before its first frame, finds all nine
// windows made: nothing the player does can reach a window that is not there yet.
TEST_F(StartUpTest, AnInputEventQueuedBeforeTheStartWindowIsShownFindsAllNine) {
    bool delivered = false, readyOnArrival = false;
    Watch key(Form1->name, QEvent::KeyPress, [&] {
        delivered = true;
        readyOnArrival = allNineReady();
    });
    QCoreApplication::postEvent(Form1->name, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier,
                                                           QStringLiteral("V")));
    ASSERT_FALSE(Form1->isVisible());
    withStartWindow([&] { ASSERT_TRUE(QTest::qWaitFor([&] { return delivered; })); });
    EXPECT_TRUE(readyOnArrival);
}

// The program's own start-up gives the application and the start window the game's icon, by the
// time the start window's first frame is out.
TEST_F(StartUpTest, TheStartUpSetsTheWindowIcon) {
    // The icon is the application's: cleared of what earlier tests in this program set.
    QApplication::setWindowIcon(QIcon());
    const QImage icon = toolkit::pictureIcon(QStringLiteral(":/icon.svg")).pixmap(32).toImage();
    ASSERT_FALSE(icon.isNull());
    withStartWindow([&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor(allNineReady));
        EXPECT_EQ(QApplication::windowIcon().pixmap(32).toImage(), icon);
        EXPECT_EQ(Form1->windowIcon().pixmap(32).toImage(), icon);
        EXPECT_EQ(Form1->windowHandle()->icon().pixmap(32).toImage(), icon);
    });
}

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
TEST_F(StartUpTest, PicturesAreTheirOwnPixelsCopiedOrDrawn) {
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
