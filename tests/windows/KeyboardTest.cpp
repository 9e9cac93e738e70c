// The windows as a keyboard player finds them: where the focus lands, what Space and Enter press.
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
