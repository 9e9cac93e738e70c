// The windows as a keyboard player finds them: where the focus lands, what Space and Enter press.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"
#include "tests/ActiveWindow.h"

#include "game/Equipment.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace tarnivel::testing {
namespace {

using KeyboardTest = ProgramTest;

// MKT opens with the focus on "Свич", the first in its keyboard order, so a key pressed at once
// buys a switch, never a server; Space and Enter both press it.
TEST_F(KeyboardTest, MktOpensOnTheSwitchAndSpaceOrEnterBuysIt) {
    playThenQuit(QStringLiteral("Name..."), [] {
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            gameState.money = 1000;
            const int switches = gameState.switches;
            withinThenCloseBox(Form4, [] { Form2->Button2->click(); }, [key] {
                ASSERT_TRUE(waitForActive(Form4));
                // The window's focus child has the keyboard whenever the window is active.
                ASSERT_EQ(Form4->focusWidget(), Form4->Button1) << key;
                QTest::keyClick(Form4->focusWidget(), key);
            });
            EXPECT_EQ(gameState.money, 1000 - equipmentList[0].price) << key;
            EXPECT_EQ(gameState.switches, switches + equipmentList[0].switches) << key;
        }
    });
}

// Every button a window has is pressed by Enter as by Space, once per key press however long the
// key is held; the picture button, which takes no focus, is the only other kind.
TEST_F(KeyboardTest, EnterPressesTheFocusedButtonInEveryWindow) {
    const std::vector<toolkit::Form*> forms{Form1, Form2, Form3, Form4, Form5,
                                            Form6, Form7, Form8, Form9};
    int buttons = 0;
    for (toolkit::Form* form : forms) {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (dynamic_cast<toolkit::SpeedButton*>(button)) {
                EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
                continue;
            }
            ASSERT_NE(dynamic_cast<toolkit::Button*>(button), nullptr)
                << form->windowTitle().toStdString() << ": " << button->text().toStdString();
            // Only the key is under test here: the buttons' own handlers would open windows.
            button->disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            button->setEnabled(true);   // the closed jobs too
            QSignalSpy clicks(button, &QPushButton::clicked);
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QTest::keyPress(button, key);
                // Held, the key repeats: the X server sends a release and a press for each.
                for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                    QKeyEvent repeat(type, key, Qt::NoModifier, QString(), true);
                    QApplication::sendEvent(button, &repeat);
                }
                EXPECT_TRUE(button->isDown());
                QTest::keyRelease(button, key);
                EXPECT_FALSE(button->isDown());
            }
            EXPECT_EQ(clicks.count(), 2) << form->windowTitle().toStdString() << ": "
                                         << button->text().toStdString();
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 6 + 12 + 4 + 3 + 3 + 1);
}

// Enter in the name box does not start the game, and types nothing into the name.
TEST_F(KeyboardTest, EnterInTheNameBoxDoesNotStartTheGame) {
    withinThenCloseBox(Form1, [] { Form1->run(); }, [] {
        ASSERT_TRUE(waitForActive(Form1));
        ASSERT_EQ(Form1->focusWidget(), Form1->name);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(Form1->name, key);
        EXPECT_FALSE(Form2->isOpen());
        EXPECT_EQ(Form1->name->text().toStdString(), "Name...");
    });
}

// The name box opens with "Name..." selected, so a name typed at once replaces it.
TEST_F(KeyboardTest, TypingANameAtOnceReplacesTheDefault) {
    withinThenCloseBox(Form1, [] { Form1->run(); }, [] {
        ASSERT_TRUE(waitForActive(Form1));
        EXPECT_EQ(Form1->name->selectedText().toStdString(), "Name...");
        QTest::keyClicks(Form1->name, QStringLiteral("Vasya"));
        EXPECT_EQ(Form1->name->text().toStdString(), "Vasya");
    });
}

}  // namespace
}  // namespace tarnivel::testing
