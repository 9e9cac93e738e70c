// The in-process program fixture.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "FormLoop.h"
#include "toolkit/MessageBox.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit5.h"

namespace tarnivel::testing {

using toolkit::MessageBox;

// The game and the lottery are globals that outlive a test, so each test starts by replacing them,
// or it would inherit the last one's money and day.
void ProgramTest::SetUp() {
    gameState = GameState{};
    lottery = Lottery{};
    setUpProgram();
    makeTheOtherWindows();
    MessageBox::setAnswerer([this](const QString& text, MessageBox::Kind) {
        // Recorded before the hook runs: if the hook ticks the clock and a second box opens, the
        // texts still stand in opening order.
        boxes.push_back(text);
        if (insideBox) insideBox(text);
    });
}

void ProgramTest::TearDown() {
    // The answerer captures this fixture, so it must not outlast it.
    MessageBox::setAnswerer({});
    destroyForms();
}

void ProgramTest::within(toolkit::Form* form, const std::function<void()>& open,
                         const std::function<void()>& inside, std::source_location caller) {
    bool leftOpen = false;
    const bool opened = inLoop(form, open, [&] {
        inside();
        // A form that has asked to close counts as closed, since the close itself waits until the
        // handler has returned.
        if (form->isOpen() && !form->isClosing()) {
            leftOpen = true;
            form->requestClose();
        }
    });
    const std::string caption = form->windowTitle().toStdString();
    if (!opened) ADD_FAILURE_AT(caller.file_name(), caller.line()) << '"' << caption << "\" did not open";
    if (leftOpen) {
        ADD_FAILURE_AT(caller.file_name(), caller.line()) << '"' << caption << "\" was left open: nothing closed it";
    }
}

void ProgramTest::withinThenCloseBox(toolkit::Form* form, const std::function<void()>& open,
                                     const std::function<void()>& inside, std::source_location caller) {
    // The close goes inside the callback, ahead of the check in within(), which would otherwise
    // report the form as left open.
    within(form, open, [&] {
        inside();
        form->close();
    }, caller);
}

void ProgramTest::playGame(const QString& name, const std::function<void()>& inside,
                           std::source_location caller) {
    Form1->name->setText(name);
    // The main window's loop runs nested in the start window's, so the start window must be
    // closing too once the inner within() returns.
    within(Form1, [] { Form1->run(); },
           [&] { within(Form2, [] { Form1->SpeedButton1->click(); }, inside, caller); }, caller);
}

void ProgramTest::playThenQuit(const QString& name, const std::function<void()>& inside,
                               std::source_location caller) {
    playGame(name, [&] {
        inside();
        // A death during inside() has already begun the close, so the menu is left alone then.
        if (!Form2->isClosing()) Form2->N2->trigger();   // "Выход"
    }, caller);
}

}  // namespace tarnivel::testing
