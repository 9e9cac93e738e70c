// The windows' controls behave as the game's layout says: focus rules, keys, colours, the log box.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "tests/ActiveWindow.h"

#include "game/JobLadder.h"
#include "game/Lottery.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit5.h"

#include <QScrollBar>
#include <QTest>

#include <cstddef>
#include <cstdint>

namespace tarnivel::testing {
namespace {

using ControlsTest = ProgramTest;

// The first opening of Work focuses the first enabled button in keyboard order; later
// openings return to the button last focused; Tab skips disabled buttons and Button1.
TEST_F(ControlsTest, WorkDialogFocusRule) {
    playThenQuit(QStringLiteral("Name..."), [] {
        // The window's focus child is what has the keyboard whenever the window is active.
        auto focused = [] { return Form3->focusWidget(); };
        withinThenCloseBox(Form3, [] { Form2->Button1->click(); },
               [&] { EXPECT_EQ(focused(), Form3->Button9); });
        for (const int level : {2, 3, 4}) gameState.jobEnabled[level - 1] = true;
        Form3->showJobs();
        withinThenCloseBox(Form3, [] { Form2->Button1->click(); }, [&] {
            EXPECT_EQ(focused(), Form3->Button9);
            QTest::keyClick(Form3->Button9, Qt::Key_Tab);
            EXPECT_EQ(focused(), Form3->Button2);   // wraps past the disabled Button10..12
            QTest::keyClick(Form3->Button2, Qt::Key_Tab);
            EXPECT_EQ(focused(), Form3->Button3);   // Button1 is left out
        });
        withinThenCloseBox(Form3, [] { Form2->Button1->click(); },
               [&] { EXPECT_EQ(focused(), Form3->Button3); });
    });
}

// Each of Work's twelve buttons, clicked in the open dialog, takes the job of its row in the
// layout: its caption and place, its salary and level (the strength it drains), its message.
TEST_F(ControlsTest, EachWorkButtonTakesItsOwnJob) {
    const struct {
        toolkit::Button* TForm3::*button;
        const char* caption;
        int level;
        std::int32_t salary;
    } rows[] = {
        {&TForm3::Button9, "Киллер", 1, 10},
        {&TForm3::Button1, "Оператор ПК набора", 2, 30},
        {&TForm3::Button3, "Консультант", 3, 40},
        {&TForm3::Button2, "Cборщик ПК", 4, 50},
        {&TForm3::Button6, "Оптовик ПК", 5, 70},
        {&TForm3::Button4, "Помощник Программиста", 6, 80},
        {&TForm3::Button7, "Хакер", 7, 100},
        {&TForm3::Button5, "Программист", 8, 120},
        {&TForm3::Button10, "зам Admin", 9, 150},
        {&TForm3::Button11, "Admin", 10, 200},
        {&TForm3::Button8, "Режиссер MGM", 11, 400},
        {&TForm3::Button12, "Tolvarn", 12, 1000},
    };
    playThenQuit(QStringLiteral("Name..."), [&] {
        gameState.jobEnabled.fill(true);
        for (const auto& row : rows) {
            toolkit::Button* const button = Form3->*row.button;
            SCOPED_TRACE(row.caption);
            EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
            EXPECT_EQ(button->geometry(), QRect(8, 8 + 32 * (row.level - 1), 161, 25));
            gameState.salary = 0;
            gameState.log.clear();
            within(Form3, [] { Form2->Button1->click(); },
                   [&] { QTest::mouseClick(button, Qt::LeftButton); });
            EXPECT_EQ(gameState.salary, row.salary);
            EXPECT_EQ(dailyDrain(gameState.salary), row.level);
            EXPECT_EQ(gameState.log.text(), jobLadder[static_cast<std::size_t>(row.level - 1)].message);
            EXPECT_EQ(Form2->Memo1->toPlainText().toStdString(), gameState.log.text());
        }
    });
}

// The stake slider has 1 at the top; arrows move it by 1 and page keys by 2, downwards
// towards 50; the lottery shows 1 in its number box at every opening, and the stake left.
TEST_F(ControlsTest, LotterySliderKeysAndOpening) {
    playThenQuit(QStringLiteral("Name..."), [] {
        gameState.money = 500;
        withinThenCloseBox(Form5, [] { Form2->Button5->click(); }, [] {
            ASSERT_TRUE(waitForActive(Form5));
            Form5->Bar3->setFocus();
            const struct { Qt::Key key; int position; } presses[] = {
                {Qt::Key_Down, 2}, {Qt::Key_PageDown, 4}, {Qt::Key_Up, 3}, {Qt::Key_PageUp, 1},
                {Qt::Key_Up, 1}, {Qt::Key_End, 50}, {Qt::Key_PageDown, 50}};
            for (const auto& press : presses) {
                QTest::keyClick(Form5->Bar3, press.key);
                EXPECT_EQ(Form5->Bar3->value(), press.position) << press.key;
            }
            EXPECT_TRUE(Form5->Bar3->invertedAppearance());   // 1 at the top
            Form5->Bar3->setValue(7);
            for (int i = 0; i < 12; ++i) Form5->Button1->click();
            Form5->Timer1->fire();
            EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("10"));
        });
        withinThenCloseBox(Form5, [] { Form2->Button5->click(); }, [] {
            EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("1"));
            EXPECT_EQ(Form5->Label1->text(), QStringLiteral("7"));
        });
    });
}

// Closing the start window before starting ends the program and the clock never runs; Enter
// in the name box does not start the game.
TEST_F(ControlsTest, StartWindowOnlyStartsOnTheButton) {
    within(Form1, [] { Form1->run(); }, [] {
        QTest::keyClick(Form1->name, Qt::Key_Return);
        EXPECT_FALSE(Form2->isOpen());
        Form1->close();
    });
    EXPECT_FALSE(Form1->isOpen());
    EXPECT_FALSE(Form2->Timer1->isEnabled());
    EXPECT_EQ(gameState.playerName, "Name");
}

// The strength label turns red at 12 or less; any mouse button on the rating bar appends the
// hint; the log box shows every change from its first line.
TEST_F(ControlsTest, StrengthColourRatingHintAndLogFromFirstLine) {
    playThenQuit(QStringLiteral("Name..."), [] {
        gameState.power = 12;
        tick();
        EXPECT_EQ(Form2->power1->palette().color(QPalette::WindowText), QColor(Qt::red));
        gameState.power = 13;
        tick();
        EXPECT_NE(Form2->power1->palette().color(QPalette::WindowText), QColor(Qt::red));

        for (const auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(Form2->Bar2, button);
        }
        EXPECT_EQ(gameState.log.text(), std::string(ratingHint) + std::string(ratingHint) +
                                            std::string(ratingHint));
        for (int i = 0; i < 40; ++i) QTest::mouseClick(Form2->Bar2, Qt::LeftButton);
        QScrollBar* scroll = Form2->Memo1->verticalScrollBar();
        EXPECT_GT(scroll->maximum(), 0);
        scroll->setValue(scroll->maximum());
        QTest::mouseClick(Form2->Bar2, Qt::LeftButton);
        EXPECT_EQ(scroll->value(), 0);
        Form2->Button6->click();
        EXPECT_TRUE(Form2->Memo1->toPlainText().isEmpty());
    });
}

}  // namespace
}  // namespace tarnivel::testing
