// The windows as a keyboard player finds them: where the focus lands, what Space, Enter and Escape do.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"
#include "tests/DisplayWait.h"
#include "tests/ActiveWindow.h"

#include "game/Equipment.h"
#include "toolkit/MessageBox.h"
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
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace tarnivel::testing {
namespace {

using KeyboardTest = ProgramTest;

// Keys reach a window through its platform window, which it has once shown. QTest sends a key
// meant for no window to whichever window has the keyboard, or aborts the whole program where
// none has: a window that never showed fails its case here instead, before any key is sent.
::testing::AssertionResult shown(QWidget* window) {
    if (tarnivel::testing::waitForExposed(window) && window->windowHandle()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << window->windowTitle().toStdString()
                                         << "\" never showed: there is no window to send its keys to";
}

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

// A held arrow key goes on: each of its repeats scrolls the log, and moves the stake, one more.
TEST_F(KeyboardTest, AHeldArrowKeyRepeatsInTheLogAndOnTheStake) {
    const auto holdDown = [](QWidget* control, int repeats) {
        QTest::keyPress(control, Qt::Key_Down);
        for (int repeat = 0; repeat < repeats; ++repeat) {
            QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(control, &held);
        }
        QTest::keyRelease(control, Qt::Key_Down);
    };
    playThenQuit(QStringLiteral("Name..."), [&] {
        for (int line = 0; line < 40; ++line) gameState.log.append("A line of the log.\r\n");
        Form2->showState();
        QScrollBar* const lines = Form2->Memo1->verticalScrollBar();
        ASSERT_GT(lines->maximum(), 5);
        lines->setValue(0);
        holdDown(Form2->Memo1, 4);
        EXPECT_EQ(lines->value(), 5);
        gameState.money = 500;
        withinThenCloseBox(Form5, [] { Form2->Button5->click(); }, [&] {
            ASSERT_TRUE(waitForActive(Form5));
            Form5->Bar3->setFocus();
            ASSERT_EQ(Form5->Bar3->value(), 1);
            holdDown(Form5->Bar3, 4);
            EXPECT_EQ(Form5->Bar3->value(), 6);
        });
    });
}

// A button is pressed by Enter, Return or Space alone: with Ctrl, Alt, Shift or Meta held the key
// leaves it up and clicks nothing, in every window; a modifier pressed only after the key does
// not keep the button down.
TEST_F(KeyboardTest, OnlyThePlainKeyPressesAButton) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    } keys[] = {
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Return, Qt::AltModifier, false},
        {Qt::Key_Return, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::MetaModifier, false},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false},
        {Qt::Key_Space, Qt::ControlModifier, false},
        {Qt::Key_Space, Qt::AltModifier, false},
        {Qt::Key_Space, Qt::ShiftModifier, false},
    };
    int buttons = 0;
    for (toolkit::Form* form : {static_cast<toolkit::Form*>(Form2), static_cast<toolkit::Form*>(Form3),
                                static_cast<toolkit::Form*>(Form4), static_cast<toolkit::Form*>(Form5),
                                static_cast<toolkit::Form*>(Form6), static_cast<toolkit::Form*>(Form9)}) {
        for (QPushButton* pushButton : form->findChildren<QPushButton*>()) {
            auto* button = dynamic_cast<toolkit::Button*>(pushButton);
            ASSERT_NE(button, nullptr) << pushButton->text().toStdString();
            button->disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            button->setEnabled(true);
            QSignalSpy clicks(button, &QPushButton::clicked);
            for (const auto& press : keys) {
                QTest::keyClick(button, press.key, press.modifiers);
                EXPECT_EQ(clicks.count(), press.presses ? 1 : 0)
                    << form->windowTitle().toStdString() << ": " << button->text().toStdString()
                    << ", key " << press.key << " with modifiers " << press.modifiers.toInt();
                EXPECT_FALSE(button->isDown());
                clicks.clear();
            }
            // The key that pushed the button lets it up with a click, whatever modifier has
            // been pressed since.
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
                QTest::keyPress(button, key);
                QTest::keyRelease(button, key, Qt::ControlModifier);
                EXPECT_FALSE(button->isDown()) << key;
                EXPECT_EQ(clicks.count(), 1) << key;
                clicks.clear();
            }
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 6 + 12 + 4 + 3 + 3 + 1);
}

// The controls of a window that can have the keyboard.
std::vector<QWidget*> focusableControls(toolkit::Form* form) {
    std::vector<QWidget*> controls;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus && control->isEnabled()) controls.push_back(control);
    }
    return controls;
}

std::string named(const QWidget* control) {
    return control->window()->windowTitle().toStdString() + ": " +
           control->metaObject()->className() + " " + control->accessibleName().toStdString();
}

// Escape closes each of the four dialogs and the three text windows, whatever control has the
// keyboard, as its close box does: asked for at once, taking effect back in the window's loop.
TEST_F(KeyboardTest, EscapeClosesEveryDialogAndTextWindowAsItsCloseBoxDoes) {
    const struct {
        toolkit::Form* form;
        std::function<void()> open;
    } windows[] = {
        {Form3, [] { Form2->Button1->click(); }}, {Form4, [] { Form2->Button2->click(); }},
        {Form5, [] { Form2->Button5->click(); }}, {Form6, [] { Form2->Button3->click(); }},
        {Form7, [] { Form2->HELP1->trigger(); }}, {Form8, [] { Form2->N4->trigger(); }},
        {Form9, [] { Form2->N5->trigger(); }},
    };
    playThenQuit(QStringLiteral("Name..."), [&] {
        gameState.money = 1000;   // the lottery opens only with 50 dollars
        gameState.jobEnabled.fill(true);
        Form3->showJobs();
        int closed = 0;
        for (const auto& window : windows) {
            for (QWidget* control : focusableControls(window.form)) {
                within(window.form, window.open, [&] {
                    control->setFocus();
                    ASSERT_EQ(window.form->focusWidget(), control) << named(control);
                    ASSERT_TRUE(shown(window.form)) << named(control);
                    QTest::keyClick(window.form->windowHandle(), Qt::Key_Escape);
                    EXPECT_TRUE(window.form->isClosing()) << named(control);
                    EXPECT_TRUE(window.form->isVisible()) << named(control);
                });
                EXPECT_FALSE(window.form->isVisible()) << named(control);
                ++closed;
            }
        }
        EXPECT_EQ(closed, 12 + 4 + 5 + 3 + 1 + 1 + 2);
    });
}

// Escape closes neither the start window nor the main window, whose closing ends the game.
TEST_F(KeyboardTest, EscapeLeavesTheStartAndTheMainWindowOpen) {
    withinThenCloseBox(Form1, [] { Form1->run(); }, [] {
        ASSERT_TRUE(shown(Form1));
        QTest::keyClick(Form1->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(Form1->isClosing());
    });
    playThenQuit(QStringLiteral("Name..."), [] {
        ASSERT_TRUE(shown(Form2));
        for (QWidget* control : focusableControls(Form2)) {
            control->setFocus();
            QTest::keyClick(Form2->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(Form2->isClosing()) << named(control);
        }
    });
}

// Escape in a message box over a dialog closes the box alone: neither the key's release nor
// its repeats, which reach the dialog once the box is gone, close the dialog; a new press does.
TEST_F(KeyboardTest, EscapeInABoxAboveADialogClosesOnlyTheBox) {
    playThenQuit(QStringLiteral("Name..."), [&] {
        within(Form6, [] { Form2->Button3->click(); }, [&] {
            ASSERT_TRUE(waitForActive(Form6));
            QWidget* const focus = Form6->focusWidget();
            ASSERT_NE(focus, nullptr);
            bool boxClosed = false;
            insideBox = [&](const QString&) {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                ASSERT_NE(box, Form6);
                ASSERT_TRUE(shown(box));
                QTest::keyPress(box->windowHandle(), Qt::Key_Escape);
                boxClosed = !box->isVisible();
            };
            toolkit::MessageBox::show(QStringLiteral("Over the dialog"));
            EXPECT_TRUE(boxClosed);
            EXPECT_FALSE(Form6->isClosing());
            for (const bool press : {false, true}) {
                QKeyEvent after(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Escape,
                                Qt::NoModifier, QString(), press);
                QApplication::sendEvent(focus, &after);
                EXPECT_FALSE(Form6->isClosing()) << (press ? "a repeat" : "the release");
            }
            ASSERT_TRUE(shown(Form6));
            QTest::keyClick(Form6->windowHandle(), Qt::Key_Escape);
            EXPECT_TRUE(Form6->isClosing());
        });
    });
}

// "О создателе" opens with the focus on "o.k" every time, so Enter closes it at once.
TEST_F(KeyboardTest, AboutCreatorOpensOnOkWhichEnterPresses) {
    playThenQuit(QStringLiteral("Name..."), [] {
        for (int opening = 0; opening < 2; ++opening) {
            within(Form9, [] { Form2->N5->trigger(); }, [opening] {
                // Until Qt has handled the window's activation, a control focused while the
                // compositor already gives the window the keyboard stays the application's
                // focus after the window closes, and focusing it again at the next opening
                // does nothing. A player's keys come only after the activation.
                ASSERT_TRUE(waitForActive(Form9)) << "opening " << opening;
                EXPECT_EQ(Form9->focusWidget(), Form9->Button1) << "opening " << opening;
                ASSERT_TRUE(shown(Form9)) << "opening " << opening;
                QTest::keyClick(Form9->windowHandle(), Qt::Key_Tab);   // leaves it on the text
                EXPECT_EQ(Form9->focusWidget(), Form9->Memo1);
                QTest::keyClick(Form9->windowHandle(), Qt::Key_Backtab);
                QTest::keyClick(Form9->windowHandle(), Qt::Key_Return);
                EXPECT_TRUE(Form9->isClosing());
            });
        }
    });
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
