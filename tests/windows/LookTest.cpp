// What the player sees of the windows: texts whole inside their boxes, the focus visible.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"
#include "tests/DisplayWait.h"
#include "tests/ActiveWindow.h"

#include "game/Lottery.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit5.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace tarnivel::testing {
namespace {

using LookTest = ProgramTest;

// The columns of a picture holding ink, darker than the text's antialiased edge, within a band.
std::pair<int, int> inkColumns(const QImage& picture, const QRect& band) {
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (qGray(picture.pixel(x, y)) < 160) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Every number the arrows reach stands whole in the number box, its ink as wide as the font
// draws it and clear of the frame, in a box of the layout's size and place.
TEST_F(LookTest, LotteryNumberBoxShowsEveryNumberWhole) {
    toolkit::Edit* box = Form5->Edit1;
    EXPECT_EQ(box->geometry(), QRect(64, 8, 41, 45));
    const QRect inside = box->contentsRect().adjusted(2, 2, -2, -2);   // within the sunken frame
    for (int guess = guessMinimum; guess <= guessMaximum; ++guess) {
        lottery.guess = guess;
        Form5->Timer1Timer();
        ASSERT_EQ(box->text(), QString::number(guess));
        const QImage picture = box->grab().toImage();
        const qreal density = picture.devicePixelRatio();
        const QRect band(int(inside.left() * density), int(inside.top() * density),
                         int(inside.width() * density), int(inside.height() * density));
        const auto [first, last] = inkColumns(picture, band);
        const qreal drawn = QFontMetricsF(box->font()).tightBoundingRect(box->text()).width() * density;
        EXPECT_GE(last - first + 1, int(drawn - 2 * density)) << guess;   // antialiased edges
        EXPECT_GT(first, band.left()) << guess;
        EXPECT_LT(last, band.right()) << guess;
        EXPECT_EQ(box->geometry(), QRect(64, 8, 41, 45)) << guess;
    }
}

// A text box that has the focus looks different from one that has not, caret or no caret:
// the name box, the read-only number box and every window's log or text.
TEST_F(LookTest, ATextBoxThatHasTheFocusShowsIt) {
    const struct {
        toolkit::Form* window;
        QWidget* box;
    } rows[] = {
        {Form1, Form1->name}, {Form2, Form2->Memo1}, {Form5, Form5->Edit1},
        {Form7, Form7->Memo1}, {Form8, Form8->Memo1}, {Form9, Form9->Memo1},
    };
    for (const auto& row : rows) {
        withinThenCloseBox(row.window, [&] { row.window->run(); }, [&] {
            ASSERT_TRUE(waitForActive(row.window));
            row.box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(row.box->hasFocus());
            const QImage focused = row.box->grab().toImage();
            row.box->clearFocus();
            ASSERT_FALSE(row.box->hasFocus());
            EXPECT_NE(row.box->grab().toImage(), focused) << row.window->windowTitle().toStdString();
        });
    }
}

// Every heading of the main window leaves a gap before its value, at least a blank's width of
// clear background between the last ink of the one and the first of the other, however wide
// the value grows, at the screen's own pixel density.
TEST_F(LookTest, EveryHeadingLeavesAGapBeforeItsValue) {
    const struct {
        toolkit::Label *heading, *value;
    } rows[] = {
        {Form2->Label2, Form2->Label1}, {Form2->Label4, Form2->money1}, {Form2->Label5, Form2->zar1},
        {Form2->Label6, Form2->client1}, {Form2->Label7, Form2->abo1}, {Form2->Label8, Form2->sv1},
        {Form2->Label9, Form2->power1}, {Form2->Label11, Form2->re1}, {Form2->Label12, Form2->max1},
    };
    withinThenCloseBox(Form2, [] { Form2->run(); }, [&] {
        ASSERT_TRUE(tarnivel::testing::waitForExposed(Form2));
        for (const auto& row : rows) {
            for (const QString& value : {QStringLiteral("?"), QStringLiteral("50"), QStringLiteral("1234567")}) {
                row.value->setCaption(value);
                const QRect both = row.heading->geometry().united(row.value->geometry());
                const QImage picture = Form2->area()->grab(both).toImage();
                const qreal density = picture.devicePixelRatio();
                // The letters' rows only: a frame's or a button's edge may run along the labels' top.
                const int split = int((row.value->x() - both.left()) * density);
                const int top = int(3 * density), height = picture.height() - 2 * top;
                const int headingLast = inkColumns(picture, QRect(0, top, split, height)).second;
                const int valueFirst = inkColumns(picture, QRect(split, top, picture.width() - split, height)).first;
                const qreal blank = QFontMetricsF(row.heading->font()).horizontalAdvance(u' ');
                EXPECT_GE(valueFirst - headingLast - 1, int(blank * density))
                    << row.heading->text().toStdString() << value.toStdString();
            }
        }
    });
}

// The main menu holds its two menus and their items as the layout names them, and is drawn in
// the menu colour across the whole width of the green window, a line beneath it.
TEST_F(LookTest, MenuBarSpansTheWindowInTheMenuColour) {
    EXPECT_EQ(Form2->MainMenu1->actions(), (QList<QAction*>{Form2->N1->menuAction(), Form2->N3->menuAction()}));
    EXPECT_EQ(Form2->N1->actions(), (QList<QAction*>{Form2->HELP1, Form2->N2}));
    EXPECT_EQ(Form2->N3->actions(), (QList<QAction*>{Form2->N4, Form2->N5}));

    withinThenCloseBox(Form2, [] { Form2->run(); }, [] {
        ASSERT_TRUE(tarnivel::testing::waitForExposed(Form2));
        const QImage window = Form2->grab().toImage();
        const QRect bar = Form2->MainMenu1->geometry();
        EXPECT_EQ(bar.left(), 0);
        EXPECT_EQ(bar.width(), Form2->width());
        EXPECT_EQ(Form2->area()->y(), bar.bottom() + 1);
        const std::string menu = QApplication::palette().color(QPalette::Button).name().toStdString();
        const std::string line = QApplication::palette().color(QPalette::Light).name().toStdString();
        const qreal density = window.devicePixelRatio();
        auto colourAt = [&](int x, int y) {
            return window.pixelColor(int(x * density), int(y * density)).name().toStdString();
        };
        // Right of the two menus' titles, where the bar is empty.
        for (const int x : {Form2->MainMenu1->actionGeometry(Form2->N3->menuAction()).right() + 2,
                            bar.width() / 2, bar.right()}) {
            EXPECT_EQ(colourAt(x, bar.top()), menu) << x;
            EXPECT_EQ(colourAt(x, bar.center().y()), menu) << x;
            EXPECT_EQ(colourAt(x, bar.bottom()), line) << x;
            EXPECT_EQ(colourAt(x, bar.bottom() + 1), QColor(192, 220, 192).name().toStdString()) << x;
        }
    });
}

}  // namespace
}  // namespace tarnivel::testing
