// Whole games played through the real windows: their buttons clicked, their clock ticked.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "tests/ActiveWindow.h"

#include "game/Clock.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit9.h"

#include <QTest>

namespace tarnivel::testing {
namespace {

const QString deathText = QStringLiteral("Ты умер от истощения сил !!!");

using PlayTest = ProgramTest;

// A game from the start window to the player's death, every step through the windows.
TEST_F(PlayTest, WholeGameFromStartWindowToDeath) {
    bool ended = false;
    playGame(QStringLiteral("Vasya"), [&] {
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_EQ(Form2->Label3->text(), QStringLiteral("Vasya"));
        EXPECT_EQ(Form2->money1->text(), QStringLiteral("?"));
        EXPECT_EQ(Form2->Bar1->value(), 0);
        EXPECT_EQ(Form2->Bar2->value(), 1);
        ASSERT_TRUE(waitForActive(Form2));
        EXPECT_TRUE(Form2->Memo1->hasFocus());

        tick();
        EXPECT_EQ(Form2->Label1->text(), QStringLiteral("1"));
        EXPECT_EQ(Form2->power1->text(), QStringLiteral("50"));

        // Work opens with only "Киллер" enabled; taking it closes the dialog.
        within(Form3, [] { Form2->Button1->click(); }, [] {
            EXPECT_TRUE(Form3->isVisible());
            EXPECT_TRUE(Form3->Button9->isEnabled());
            EXPECT_FALSE(Form3->Button1->isEnabled());
            ASSERT_TRUE(waitForActive(Form3));
            EXPECT_TRUE(Form3->Button9->hasFocus());
            Form3->Button9->click();
        });
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(Form2->Memo1->toPlainText().toStdString(), gameState.log.text());
        EXPECT_EQ(gameState.salary, 10);

        // Five paydays make the 50 dollars the lottery asks for.
        tick(5 * ticksPerDay);
        EXPECT_EQ(gameState.money, 50);

        // The first draw is 0: bet on it with the highest stake.
        within(Form5, [] { Form2->Button5->click(); }, [] {
            Form5->Timer1->fire();
            EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("1"));
            Form5->Button2->click();
            Form5->Bar3->setValue(50);
            Form5->Timer1->fire();
            EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("0"));
            EXPECT_EQ(Form5->Label1->text(), QStringLiteral("50"));
            Form5->Button3->click();
        });
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], QStringLiteral("Вы выиграли"));
        EXPECT_EQ(boxes[1], QStringLiteral("Выпавшее число  - 0"));
        EXPECT_FALSE(Form5->isVisible());
        EXPECT_EQ(gameState.money, 1800);

        // Eight subscribers fill the first switch; the ninth waits for room.
        for (int i = 0; i < 9; ++i) Form2->Button4->click();
        EXPECT_EQ(gameState.clients, 8);
        withinThenCloseBox(Form4, [] { Form2->Button2->click(); }, [] {
            Form4->Button1->click();
            Form4->Button2->click();
            EXPECT_TRUE(Form4->isVisible());   // buying keeps the dialog open
        });
        EXPECT_EQ(gameState.switches, 12);
        tick();
        Form2->Button4->click();
        Form2->Button4->click();
        EXPECT_EQ(gameState.clients, 10);

        // The tenth subscriber: rating "2" at the next tick, bar and job one tick later.
        tick();
        EXPECT_EQ(Form2->re1->text(), QStringLiteral("2"));
        EXPECT_FALSE(Form3->Button1->isEnabled());
        tick();
        EXPECT_EQ(Form2->Bar2->value(), 2);
        EXPECT_TRUE(Form3->Button1->isEnabled());

        withinThenCloseBox(Form6, [] { Form2->Button3->click(); }, [] { Form6->Button3->click(); });
        EXPECT_EQ(gameState.power, 45 + 15);

        // The level-2 job drains 2 a day until the player dies.
        within(Form3, [] { Form2->Button1->click(); }, [] { Form3->Button1->click(); });
        insideBox = [&](const QString& text) {
            if (text != deathText) return;
            EXPECT_EQ(Form2->Bar1->value(), 2);
            EXPECT_FALSE(Form2->Bar1->isEnabled());
        };
        for (int i = 0; i < 100 * ticksPerDay && boxes.back() != deathText; ++i) tick();
        ASSERT_EQ(boxes.back(), deathText);
        EXPECT_TRUE(Form2->isOpen());   // closes once control is back in its own loop
        ended = true;
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form1->isOpen());
}

// The clock keeps running while a dialog or a message box is open.
TEST_F(PlayTest, ClockRunsInsideDialogsAndMessageBoxes) {
    playThenQuit(QStringLiteral("Name..."), [&] {
        tick();
        withinThenCloseBox(Form3, [] { Form2->Button1->click(); }, [] {
            tick(3);
            EXPECT_EQ(gameState.dayBar, 4);
            EXPECT_EQ(Form2->Bar1->value(), 4);
        });
        gameState.money = 50;
        insideBox = [](const QString&) { tick(10); };
        within(Form5, [] { Form2->Button5->click(); }, [] { Form5->Button3->click(); });
        EXPECT_EQ(gameState.dayBar, 14);
        EXPECT_EQ(Form2->Bar1->value(), 14);
    });
}

// A player who dies while a dialog is open sees the box over the dialog; the game window
// closes only after the dialog has been closed, and the clock runs on until then.
TEST_F(PlayTest, DeathWhileDialogOpenClosesGameAfterTheDialog) {
    playGame(QStringLiteral("Name..."), [&] {
        tick();   // the bar stands at the death check position
        gameState.power = 0;
        within(Form6, [] { Form2->Button3->click(); }, [&] {
            EXPECT_TRUE(boxes.empty());
            tick();
            ASSERT_EQ(boxes, std::vector<QString>{deathText});
            EXPECT_TRUE(Form2->isOpen());
            EXPECT_TRUE(Form6->isOpen());
            tick(5);
            EXPECT_EQ(gameState.dayBar, 8);
            Form6->requestClose();
        });
        EXPECT_TRUE(Form2->isOpen());
    });
    EXPECT_FALSE(Form2->isOpen());
    EXPECT_FALSE(Form1->isOpen());
}

// "Выход" and the close box end the game the same way, through the deferred close.
TEST_F(PlayTest, ExitAndCloseBoxEndTheProgram) {
    for (const bool closeBox : {false, true}) {
        playGame(QStringLiteral("Name..."), [closeBox] {
            if (closeBox) Form2->close(); else Form2->N2->trigger();
            EXPECT_TRUE(Form2->isOpen());
        });
        EXPECT_FALSE(Form1->isOpen());
        EXPECT_FALSE(Form2->isOpen());
    }
}

// F1 opens the rules from anywhere in the main window; "o.k" closes the about-creator window.
TEST_F(PlayTest, TextWindowsOpenFromMenuAndF1) {
    playThenQuit(QStringLiteral("Name..."), [&] {
        for (QWidget* focus : {static_cast<QWidget*>(Form2->Memo1), static_cast<QWidget*>(Form2->Button4)}) {
            ASSERT_TRUE(waitForActive(Form2));
            focus->setFocus();
            bool opened = false;
            withinThenCloseBox(Form7, [focus] { QTest::keyClick(focus, Qt::Key_F1); }, [&] {
                opened = Form7->isVisible();
                EXPECT_TRUE(Form7->Memo1->toPlainText().startsWith(
                    QStringLiteral("**********Help Tarnivel**************\n\nПРАВИЛА:\n")));
                EXPECT_TRUE(Form7->Memo1->toPlainText().endsWith(QStringLiteral("Следи за состоянием СИЛЫ")));
            });
            EXPECT_TRUE(opened);
        }
        within(Form9, [] { Form2->N5->trigger(); }, [] {
            EXPECT_TRUE(Form9->isVisible());
            Form9->Button1->click();
            EXPECT_TRUE(Form9->isOpen());   // the close waits until the handler has returned
        });
        EXPECT_FALSE(Form9->isVisible());
    });
}

// A name with markup is shown literally.
TEST_F(PlayTest, NameWithMarkupIsShownLiterally) {
    const QString name = QStringLiteral("<b>x</b><img src=a.png>");
    playThenQuit(name, [&] {
        EXPECT_EQ(Form2->Label3->text(), name);
        EXPECT_EQ(Form2->Label3->textFormat(), Qt::PlainText);
    });
    EXPECT_EQ(gameState.playerName, name.toStdString());
}

// A name with line breaks or other control characters in it is shown on one line, each of them
// as a blank (CR LF as one), as plain text; the game keeps the name as it was typed.
TEST_F(PlayTest, NameWithLineBreaksIsShownOnOneLine) {
    const struct {
        QString name, shown;
    } names[] = {
        {QStringLiteral("Vasya\nPetya"), QStringLiteral("Vasya Petya")},
        {QStringLiteral("Vasya\r\nPetya"), QStringLiteral("Vasya Petya")},
        {QStringLiteral("Vasya\rPetya"), QStringLiteral("Vasya Petya")},
        {QStringLiteral("\nVasya\n\n"), QStringLiteral(" Vasya  ")},
        {QStringLiteral("Vasya\tPetya"), QStringLiteral("Vasya Petya")},
        {QStringLiteral("a\u0001b\u0007c\u000bd\u000ce\u001bf\u001fg"), QStringLiteral("a b c d e f g")},
        {QString::fromUtf16(u"a\0b", 3), QStringLiteral("a b")},
        {QStringLiteral("a\u007fb\u0085c\u009fd"), QStringLiteral("a b c d")},
        {QStringLiteral("Вася\u2028Петя\u2029"), QStringLiteral("Вася Петя ")},
        {QStringLiteral("<b>Vasya</b>\n<i>x</i>"), QStringLiteral("<b>Vasya</b> <i>x</i>")},
        {QStringLiteral("Vasya Petya"), QStringLiteral("Vasya Petya")},
    };
    for (const auto& row : names) {
        const std::string typed = row.name.toStdString();
        SCOPED_TRACE(row.name.toUtf8().toHex(' ').toStdString());
        playThenQuit(row.name, [&] {
            const toolkit::Label* label = Form2->Label3;
            EXPECT_EQ(label->text(), row.shown);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            // One line high, as a name without breaks is.
            EXPECT_EQ(label->sizeHint().height(), toolkit::Label(nullptr, {}, QStringLiteral("Name"),
                                                                 label->font()).sizeHint().height());
            EXPECT_EQ(gameState.playerName, typed);
        });
        EXPECT_EQ(gameState.playerName, typed);
    }
}

}  // namespace
}  // namespace tarnivel::testing
