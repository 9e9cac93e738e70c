// Writes a picture of every window, both lottery boxes and the death box, in the middle of a game,
// to the folder given: what scripts/screenshots shows and the README's picture comes from.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Clock.h"
#include "game/JobLadder.h"
#include "platform/Display.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Timer.h"
#include "FormLoop.h"
#include "MainClock.h"
#include "windows/Host.h"
#include "windows/Program.h"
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
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace tarnivel;

namespace {

// Set once by main before any picture is taken; save() resolves each file name against it.
QDir folder;

// Waits for the window to be exposed so that its layout and first paint are done. A window that
// never shows is reported on stderr and still grabbed, so the run goes on. The path goes to
// stdout.
void save(QWidget* window, const QString& name) {
    if (!QTest::qWaitForWindowExposed(window)) std::fprintf(stderr, "not shown: %s\n", qPrintable(name));
    // grab() renders the widget itself, so the picture has no title bar or frame from the window
    // system.
    window->grab().save(folder.filePath(name + QStringLiteral(".png")));
    std::printf("%s\n", qPrintable(folder.filePath(name + QStringLiteral(".png"))));
}

// Runs inside() in the loop that open() starts; then the form is closed by its close box.
void within(toolkit::Form* form, const std::function<void()>& open, const std::function<void()>& inside) {
    if (!testing::inLoop(form, open, [form, inside] {
            inside();
            form->close();
        })) {
        std::fprintf(stderr, "did not open: %s\n", qPrintable(form->windowTitle()));
    }
}

using testing::tick;

// The calls nest as the windows do: the main window's loop runs inside the start window's, and
// each further window opens from a click or menu entry in the main one. One game state runs
// through all of it, so the order of the steps decides what each picture shows.
void shootEveryWindow() {
    within(Form1, [] { Form1->run(); }, [] {
        Form1->name->setText(QStringLiteral("Vasya"));
        save(Form1, QStringLiteral("1-start"));
        within(Form2, [] { Form1->SpeedButton1->click(); }, [] {
            tick(1);
            chooseJob(gameState, host(), 1);
            gameState.money = 700;
            for (int i = 0; i < 8; ++i) Form2->Button4->click();
            tick(ticksPerDay / 3);
            Form2->showState();
            save(Form2, QStringLiteral("2-main"));
            within(Form3, [] { Form2->Button1->click(); }, [] { save(Form3, QStringLiteral("3-work")); });
            within(Form4, [] { Form2->Button2->click(); }, [] { save(Form4, QStringLiteral("4-mkt")); });
            within(Form5, [] { Form2->Button5->click(); }, [] {
                Form5->Bar3->setValue(20);
                for (int i = 0; i < 9; ++i) Form5->Button1Click();   // the widest number, 10
                // Timers are manual in this program, so the lottery's display refresh runs only
                // when fired by hand.
                Form5->Timer1->fire();
                save(Form5, QStringLiteral("5-lotto"));
            });
            // The run's first draw is 0: a bet on it shows both of the lottery's boxes.
            within(Form5, [] { Form2->Button5->click(); }, [] {
                Form5->Button2Click();
                Form5->Timer1->fire();
                int box = 0;
                // Called while a box is up, which makes it the active modal widget. The counter
                // tells the two apart: the first call makes it 1 and saves the win, the second
                // makes it 2 and saves the draw.
                toolkit::MessageBox::setAnswerer([&box](const QString&, toolkit::MessageBox::Kind) {
                    save(QApplication::activeModalWidget(),
                         ++box == 1 ? QStringLiteral("10-lottery-won") : QStringLiteral("11-lottery-drawn"));
                });
                Form5->Button3->click();
                // The answerer holds a reference to the local counter, so it must go before this
                // function returns.
                toolkit::MessageBox::setAnswerer({});
            });
            within(Form6, [] { Form2->Button3->click(); }, [] { save(Form6, QStringLiteral("6-cool")); });
            within(Form7, [] { Form2->HELP1->trigger(); }, [] { save(Form7, QStringLiteral("7-help")); });
            within(Form8, [] { Form2->N4->trigger(); }, [] { save(Form8, QStringLiteral("8-about-game")); });
            within(Form9, [] { Form2->N5->trigger(); }, [] { save(Form9, QStringLiteral("9-about-creator")); });
            toolkit::MessageBox::setAnswerer([](const QString&, toolkit::MessageBox::Kind) {
                save(QApplication::activeModalWidget(), QStringLiteral("12-death"));
            });
            // With no power left, the clock is stepped to the position of the death check; the
            // tick after that brings up the box, which the answerer saves.
            gameState.power = 0;
            while (gameState.dayBar != deathCheckPosition) tick(1);
            tick(1);
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    const auto application = platform::openApplication(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = QDir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself, with any missing parents; an existing one is left as it is.
    folder.mkpath(QStringLiteral("."));
    toolkit::Timer::setManual(true);   // before the windows, whose clocks start with them
    setUpProgram();
    // Made directly here, so the pointers to the other forms are set before shootEveryWindow()
    // uses them.
    makeTheOtherWindows();
    shootEveryWindow();
    destroyForms();
    return 0;
}
