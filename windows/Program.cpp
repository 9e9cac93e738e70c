// The program's set-up, the creation of the nine windows and the program's run.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Program.h"

#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/Stack.h"
#include "toolkit/Application.h"
#include "toolkit/FirstFrame.h"
#include "toolkit/Picture.h"
#include "windows/CommandLine.h"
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

#include <cstddef>
#include <initializer_list>

// Q_INIT_RESOURCE names a function of the global namespace, so it is called from there.
static void initialisePictures() { Q_INIT_RESOURCE(pictures); }

namespace tarnivel {

namespace {

// The eight windows after the start window, in their order.
void createOtherForms() {
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
    // The dialogs and text windows close on Escape as by their close box: under a compositor
    // that has no close key, the keyboard's only way back to the main window. The main window,
    // whose closing ends the game, and the start window do not.
    for (toolkit::Form* above : std::initializer_list<toolkit::Form*>{Form3, Form4, Form5, Form6,
                                                                      Form7, Form8, Form9}) {
        above->setClosesOnEscape(true);
    }
}

void setUpTheApplication() {
    QApplication::setApplicationName(QStringLiteral("tarnivel"));
    // Wayland finds the window's icon and menu entry through this id; the installed desktop
    // file, metainfo and icons carry the same one.
    QApplication::setDesktopFileName(QStringLiteral("org.tarnivel.tarnivel"));
    toolkit::setUpApplication(QStringLiteral("Tarnivel"));
    initialisePictures();
}

void setWindowIcon() {
    QApplication::setWindowIcon(toolkit::pictureIcon(QStringLiteral(":/icon.svg")));
}

}  // namespace

void destroyForms() {
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
}

void setUpProgram() {
    setUpTheApplication();
    Form1 = new TForm1;
    // What the start window does not show waits for its first frame: the eight other windows
    // (the main window's bold face, its menu bar and its pictures), and the window icon. They
    // are all there before any click or key arrives, and the lottery's display refresh runs
    // from then on.
    toolkit::afterFirstFrame(Form1, makeTheOtherWindows);
}

void makeTheOtherWindows() {
    if (Form2) return;
    setWindowIcon();
    createOtherForms();
}

namespace {

// Room for the death boxes a player who walks away leaves stacked, one a game day, for well
// beyond two days, and the least of it worth starting afresh for; windows/CMakeLists.txt gives
// the figures and why.
constexpr std::size_t stackForStackedBoxes = TARNIVEL_STACK_FOR_STACKED_BOXES;
constexpr std::size_t stackTheBoxesNeed = TARNIVEL_STACK_THE_BOXES_NEED;

}  // namespace

int runProgram(int argc, char** argv) {
    // Answered before anything else, so that no display is needed for them.
    if (const auto answer = commandLineAnswer(argc, argv)) {
        platform::writeLine(*answer);
        return 0;
    }
    platform::reserveMainThreadStack(stackForStackedBoxes, stackTheBoxesNeed, argv);
    const auto application = platform::openApplication(argc, argv);
    setUpProgram();
    Form1->run();
    destroyForms();
    return platform::leaveApplication(0);
}

}  // namespace tarnivel
