// What the player sees of the windows: texts whole inside their boxes, the focus visible.
#include "ProgramFixture.h"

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
        const auto [first, last] = inkColumns(picture, inside);
        const int drawn = QFontMetrics(box->font()).tightBoundingRect(box->text()).width();
        EXPECT_GE(last - first + 1, drawn - 1) << guess;
        EXPECT_GT(first, inside.left()) << guess;
        EXPECT_LT(last, inside.right()) << guess;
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
        within(row.window, [&] { row.window->run(); }, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(row.window));
            row.box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(row.box->hasFocus());
            const QImage focused = row.box->grab().toImage();
            row.box->clearFocus();
            ASSERT_FALSE(row.box->hasFocus());
            EXPECT_NE(row.box->grab().toImage(), focused) << row.window->windowTitle().toStdString();
        });
    }
}

// The main menu holds its two menus and their items as the layout names them, and is drawn in
// the menu colour across the whole width of the green window, a line beneath it.
TEST_F(LookTest, MenuBarSpansTheWindowInTheMenuColour) {
    EXPECT_EQ(Form2->MainMenu1->actions(), (QList<QAction*>{Form2->N1->menuAction(), Form2->N3->menuAction()}));
    EXPECT_EQ(Form2->N1->actions(), (QList<QAction*>{Form2->HELP1, Form2->N2}));
    EXPECT_EQ(Form2->N3->actions(), (QList<QAction*>{Form2->N4, Form2->N5}));

    within(Form2, [] { Form2->run(); }, [] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
        const QImage window = Form2->grab().toImage();
        const QRect bar = Form2->MainMenu1->geometry();
        EXPECT_EQ(bar.left(), 0);
        EXPECT_EQ(bar.width(), Form2->width());
        EXPECT_EQ(Form2->area()->y(), bar.bottom() + 1);
        const QString menu = QApplication::palette().color(QPalette::Button).name();
        const QString line = QApplication::palette().color(QPalette::Light).name();
        auto colourAt = [&](int x, int y) { return window.pixelColor(x, y).name(); };
        // Right of the two menus' titles, where the bar is empty.
        for (const int x : {Form2->MainMenu1->actionGeometry(Form2->N3->menuAction()).right() + 2,
                            bar.width() / 2, bar.right()}) {
            EXPECT_EQ(colourAt(x, bar.top()), menu) << x;
            EXPECT_EQ(colourAt(x, bar.center().y()), menu) << x;
            EXPECT_EQ(colourAt(x, bar.bottom()), line) << x;
            EXPECT_EQ(colourAt(x, bar.bottom() + 1), QColor(192, 220, 192).name()) << x;
        }
    });
}

}  // namespace
}  // namespace tarnivel::testing
