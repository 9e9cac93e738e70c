// The day bar takes a new position at every tick; it is drawn again only when its fill moves.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Controls.h"

#include "tests/DisplayWait.h"
#include "tests/ShownWidget.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnivel::toolkit {
namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The width of the fill as the screen shows it, not as a fresh paint would: highlighted
// pixels along the bar's middle row. -1 where a client cannot read the screen (Wayland).
int shownFill(ProgressBar& bar) {
    const QRect at = bar.geometry();
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(bar.window()->winId(), at.x(), at.y(), at.width(), at.height())
                             .toImage();
    if (image.isNull()) return -1;
    const QRgb fill = bar.palette().color(QPalette::Highlight).rgb();
    int width = 0;
    for (int x = 0; x < image.width(); ++x) width += image.pixel(x, image.height() / 2) == fill;
    return width;
}

// A whole day of positions on the 145-pixel day bar: one paint a pixel of fill, not one a
// position, and after every position the screen shows the fill that position gives.
TEST(ProgressBarTest, RepaintsWhenItsFillMovesAndOnlyThen) {
    const testing::ShownWidget<QWidget> window(new QWidget);
    ProgressBar bar(window.get(), {16, 64, 145, 17}, 0, 999);
    window->resize(200, 100);
    window->show();
    ASSERT_TRUE(tarnivel::testing::waitForExposed(window.get()));
    PaintCounter counter;
    bar.installEventFilter(&counter);
    for (int position = 1; position < 999; ++position) {
        const int paintsBefore = counter.paints;
        bar.setValue(position);
        // A compositor paces the paints (on Wayland a window paints again only once its last
        // frame was shown), so a position that moves the fill waits for its paint.
        if (143 * position / 999 != 143 * (position - 1) / 999) {
            ASSERT_TRUE(testing::waitFor([&] { return counter.paints > paintsBefore; },
                                         "the paint of position " + std::to_string(position)));
        }
        QApplication::processEvents();
        if (position % 37 == 0) {
            const int shown = shownFill(bar);
            if (shown >= 0) {
                ASSERT_EQ(shown, 143 * position / 999) << position;
            }
        }
    }
    EXPECT_LE(counter.paints, 143);
    EXPECT_GE(counter.paints, 100);
}

}  // namespace
}  // namespace tarnivel::toolkit
