// The pictures as the windows show them: the pixels of their SVG sources, copied from the bitmaps
// the build rendered, with no SVG drawn at run time and no image plugin asked.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLoop.h"
#include "tests/DisplayWait.h"

#include "platform/Display.h"
#include "platform/Png.h"
#include "toolkit/Picture.h"
#include "toolkit/Timer.h"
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
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace tarnivel::testing {

// Every plugin folder Qt has listed in this program, as its plugin loader reports it; main()
// asks for the reports before Qt starts.
QStringList pluginFoldersListed;

namespace {

QtMessageHandler passedOn = nullptr;

void notePluginFolders(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "qt.core.plugin.factoryloader") != 0) {
        passedOn(type, context, text);
        return;
    }
    static const QString listing = QStringLiteral("checking directory path ");
    if (text.startsWith(listing)) pluginFoldersListed << text.mid(listing.size()).section(u'"', 1, 1);
}

}  // namespace

void reportPluginFolders() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.plugin.factoryloader.debug=true"));
    passedOn = qInstallMessageHandler(notePluginFolders);
}

namespace {

// The program set up as at its start, which makes the compiled-in pictures reachable.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program as the player's system without Qt's SVG plugins would run it: no plugin
        // Qt may load has "svg" in its name.
        for (const QString& path : QCoreApplication::libraryPaths()) {
            for (const QString& kind : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QStringList svg = QDir(path + u'/' + kind).entryList({QStringLiteral("*svg*")});
                ASSERT_TRUE(svg.isEmpty()) << qPrintable(kind + u'/' + svg.join(QStringLiteral(", ")));
            }
        }
        setUpProgram();
    }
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

// How far apart two images of one size are on the whole: how much a channel of a pixel differs,
// on average.
double meanApart(const QImage& a, const QImage& b) {
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return total / (4.0 * a.width() * a.height());
}

// The source of a compiled-in picture (":/title.svg"), as it stands in the source tree.
QString sourceOf(const QString& resource) {
    return QStringLiteral(TARNIVEL_RESOURCES "/") + resource.section(u'/', -1);
}

// Every picture is copied from the bitmaps the build rendered, at each usual display scale; the
// pixels are the picture's own, as Qt's SVG renderer draws it at that many device pixels.
TEST_F(PictureTest, PicturesAreTheirOwnPixelsCopiedOrDrawn) {
    struct Case {
        const char* resource;
        qreal density;
        bool copied;
    };
    for (const Case& c : {Case{":/title.svg", 1.0, true}, Case{":/title.svg", 2.0, true},
                          Case{":/title.svg", 1.25, true}, Case{":/ok.svg", 1.0, true},
                          Case{":/ok.svg", 2.0, true}, Case{":/ok.svg", 1.5, true},
                          Case{":/logo.svg", 1.0, true}, Case{":/night.svg", 2.0, true},
                          Case{":/morning.svg", 1.0, true}, Case{":/day.svg", 1.5, true},
                          Case{":/icon.svg", 1.25, true}}) {
        const QString resource = QString::fromLatin1(c.resource);
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2").arg(resource).arg(c.density)));
        QSvgRenderer source(sourceOf(resource));
        ASSERT_TRUE(source.isValid());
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

// At a scale the build rendered no bitmap for (175 % is a common one), a picture is the smallest
// bitmap that covers it made smaller, never a smaller one stretched, which would blur it; beyond
// the largest, the largest is stretched. Which bitmap it came from shows in its pixels: they
// are nearer to that bitmap, resampled on its own to the same device pixels, than to any other.
TEST_F(PictureTest, AtAScaleNotRenderedThePictureIsTheNextLargerBitmapMadeSmaller) {
    struct Case {
        const char* resource;
        qreal density;
        int from;   // the scale in percent of the bitmap it is to come from
    };
    for (const Case& c : {Case{":/title.svg", 1.75, 200}, Case{":/ok.svg", 1.75, 200},
                          Case{":/icon.svg", 1.75, 200}, Case{":/logo.svg", 1.1, 125},
                          Case{":/day.svg", 1.4, 150}, Case{":/night.svg", 3.0, 200}}) {
        const QString resource = QString::fromLatin1(c.resource);
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2").arg(resource).arg(c.density)));
        const toolkit::Picture picture(resource);
        const QSizeF size = picture.defaultSize();
        ASSERT_FALSE(picture.isBitmapAt(size, c.density));
        const QSize pixels = (size * c.density).toSize();
        QImage shown(pixels, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        shown.setDevicePixelRatio(c.density);
        {
            QPainter painter(&shown);
            picture.render(painter, QRectF(QPointF(0, 0), size));
        }
        shown.setDevicePixelRatio(1);
        int nearest = 0;
        double nearestApart = 0;
        for (const int percent : {100, 125, 150, 200}) {
            const QString file = QStringLiteral(":/pictures/%1-%2.png").arg(resource.mid(2).section(u'.', 0, 0)).arg(percent);
            const QImage bitmap = platform::readPng(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_FALSE(bitmap.isNull()) << qPrintable(file);
            const double apart = meanApart(shown, bitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            if (!nearest || apart < nearestApart) std::tie(nearest, nearestApart) = std::pair(percent, apart);
        }
        EXPECT_EQ(nearest, c.from) << "the picture is drawn from the bitmap at " << nearest << " %";
    }
}

// The window icon is the picture's own at the sizes a title bar and a task bar ask for, drawn
// where Qt has no SVG plugin.
TEST_F(PictureTest, TheWindowIconIsThePicturesOwnAtEachSize) {
    makeTheOtherWindows();
    QSvgRenderer source(sourceOf(QStringLiteral(":/icon.svg")));
    for (const int pixels : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(pixels);
        QImage drawn(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            source.render(&painter, QRectF(0, 0, pixels, pixels));
        }
        const QImage shown = QApplication::windowIcon().pixmap(pixels).toImage().convertToFormat(drawn.format());
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_LE(farthestApart(shown, drawn), 16) << "the icon shown is not the picture";
    }
}

// A game's start asks nothing of Qt's image plugins or its icon engines: its start window's first
// frame, the eight other windows made behind it, and each of them drawn once. An image read
// through Qt's reader, or an icon of Qt's own, would list them all (and load each image plugin,
// with the SVG and JPEG libraries).
TEST_F(PictureTest, AStartListsNoImagePluginOrIconEngine) {
    ASSERT_TRUE(inLoop(Form1, [] { Form1->run(); }, [] {
        EXPECT_TRUE(tarnivel::testing::waitForExposed(Form1));
        EXPECT_TRUE(QTest::qWaitFor([] { return Form2 != nullptr; }));
        if (Form2) {
            for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4, Form5, Form6,
                                                                 Form7, Form8, Form9}) {
                EXPECT_FALSE(form->grab().isNull());
            }
        }
        Form1->close();
    }));
    QStringList asked;
    for (const QString& folder : pluginFoldersListed) {
        if (folder.endsWith(QStringLiteral("/imageformats")) || folder.endsWith(QStringLiteral("/iconengines"))) {
            asked << folder;
        }
    }
    EXPECT_TRUE(asked.isEmpty()) << "Qt listed " << qPrintable(asked.join(QStringLiteral(", ")));
}

}  // namespace
}  // namespace tarnivel::testing

// A program of its own, so that Qt never learns of its SVG plugins: it finds every plugin it has
// but the SVG image plugin and icon engine, as on a system without them. Qt's SVG library itself,
// which this test alone links, draws what the pictures should be.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tarnivel::testing::reportPluginFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir plugins;
    if (!plugins.isValid()) return 2;
    const QDir installed(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QDir mirror(plugins.path());
    for (const QString& kind : installed.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(installed.filePath(kind));
        mirror.mkdir(kind);
        for (const QString& plugin : folder.entryList(QDir::Files)) {
            if (plugin.contains(QStringLiteral("svg"))) continue;
            QFile::link(folder.filePath(plugin), mirror.filePath(kind + u'/' + plugin));
        }
    }
    qunsetenv("QT_PLUGIN_PATH");
    QCoreApplication::setLibraryPaths({mirror.path()});
    const auto application = tarnivel::platform::openApplication(argc, argv);
    tarnivel::toolkit::Timer::setManual(true);
    return tarnivel::platform::leaveApplication(RUN_ALL_TESTS());
}
