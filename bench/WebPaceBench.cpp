// The whole game in the browser with its clock counted: the program as the page runs it, and on
// the console (stdout) each second of the real clock the ticks the main window's day bar has
// taken so far, and where the controls lie that the driver clicks (bench/web/drive-bench.mjs).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Its lines, each starting "pace:":
//   pace: screen X Y W H dpr R          Qt's screen, in its own pixels
//   pace: at MS ticks N wakings W top NAME
//                                       every second: milliseconds since start, ticks so far,
//                                       the times the system woke the timers so far, the window
//                                       on top
//   pace: shown NAME                    a window is up; its controls follow:
//   pace: control NAME LABEL X Y        the centre of one control, in the screen's pixels
#include "game/GameState.h"
#include "platform/Display.h"
#include "toolkit/Timer.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

using namespace tarnivel;

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point started = Clock::now();
long ticks = 0;

void say(const char* format, auto... values) {
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}

const char* nameOf(const QWidget* window) {
    if (!window) return "none";
    if (window == Form1) return "start";
    if (window == Form2) return "main";
    if (window == Form4) return "mkt";
    if (window == Form5) return "lotto";
    if (qobject_cast<const QMessageBox*>(window)) return "box";
    return "other";
}

// The window the player sees on top: the innermost modal one, else the active one.
const QWidget* topWindow() {
    if (const QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void reportControls(const char* window, const std::vector<std::pair<const char*, const QWidget*>>& controls) {
    say("pace: shown %s", window);
    for (const auto& [label, control] : controls) {
        const QPoint centre = control->mapToGlobal(control->rect().center());
        say("pace: control %s %s %d %d", window, label, centre.x(), centre.y());
    }
}

// Each window, once shown, says where the controls lie that the driver presses, and again each
// time it is moved or resized: the wasm platform may open a window over the whole screen after
// it was shown at its place.
struct ShownWatch : QObject {
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto type = event->type();
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) ||
            !object->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(object);
        if (!window->isWindow() || !window->isVisible()) return false;
        // Reported once the show has been handled and the window has its place.
        QTimer::singleShot(0, window, [window] {
            if (window == Form1) {
                reportControls("start", {{"ok", Form1->SpeedButton1}});
            } else if (window == Form2) {
                reportControls("main", {{"mkt", Form2->Button2}, {"lottery", Form2->Button5}});
            } else if (window == Form4) {
                reportControls("mkt", {{"switch", Form4->Button1}});
            } else if (window == Form5) {
                reportControls("lotto", {{"start", Form5->Button3}});
            } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
                reportControls("box", {{"ok", box->button(QMessageBox::Ok)}});
            }
        });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const auto application = platform::openApplication(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    say("pace: screen %d %d %d %d dpr %g", area.x(), area.y(), area.width(), area.height(),
        screen->devicePixelRatio());
    ShownWatch watch;
    qApp->installEventFilter(&watch);

    setUpProgram();
    // Every tick moves the day bar: its changes are the ticks as the player sees them.
    QTimer report;
    report.setTimerType(Qt::PreciseTimer);
    QObject::connect(&report, &QTimer::timeout, [] {
        static bool counting = false;
        if (!counting && Form2) {
            QObject::connect(Form2->Bar1, &QProgressBar::valueChanged, [] { ++ticks; });
            counting = true;
        }
        // The lottery opens only with its least stake in hand, which a player who has not
        // worked yet lacks: the bench keeps the game in cash.
        if (Form2 && Form2->isVisible() && gameState.money < 1000) gameState.money = 1000;
        const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        say("pace: at %.1f ticks %ld wakings %lld top %s", ms, ticks,
            static_cast<long long>(toolkit::Timer::wakings()), nameOf(topWindow()));
    });
    report.start(1000);

    Form1->run();
    report.stop();
    destroyForms();
    return platform::leaveApplication(0);
}
