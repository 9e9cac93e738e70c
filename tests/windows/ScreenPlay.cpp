// The whole program on a real display for Screens.sh and HeldKeys.sh to play by mouse and keys,
// with the clock in the script's hands: SIGUSR1 runs one game day, SIGUSR2 runs the days on until
// the game ends (in a browser, where there are no signals, the page calls ScreenPlay.h's two). Every window, box and menu that opens is written to the file given, one line
// each, with where its controls are, so the script knows where to click at every screen size and
// scale; so is every move of the keyboard focus, and every key let go once it has been handled.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/ScreenPlay.h"

#include "game/Clock.h"
#include "platform/Display.h"
#include "toolkit/Timer.h"
#include "windows/Program.h"
#include "windows/Tarnivel1.h"
#include "windows/Unit2.h"
#include "windows/Unit5.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <csignal>

using namespace tarnivel;

namespace {

std::atomic<int> daysAsked{0};
std::atomic<bool> runOn{false};
QFile* record = nullptr;

// A control's centre in device pixels: from the window's inner top-left for windows the window
// manager places, from the screen's top-left for menus, which the program places itself.
QString centreOf(QWidget* control, QWidget* window, bool global) {
    const qreal ratio = window->devicePixelRatioF();
    const QPoint centre = global ? control->mapToGlobal(control->rect().center())
                                 : control->mapTo(window, control->rect().center());
    return QStringLiteral("%1,%2").arg(qRound(centre.x() * ratio)).arg(qRound(centre.y() * ratio));
}

void write(const QString& line) {
    record->write(line.toUtf8() + '\n');
    record->flush();
}

// What the script calls a control by: its text, else its accessible name.
QString nameOf(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
        return button->text();
    }
    return control->accessibleName();
}

void describe(QWidget* window) {
    QStringList parts;
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        parts << QStringLiteral("menu") << menu->title();
        const qreal ratio = window->devicePixelRatioF();
        for (QAction* action : menu->actions()) {
            const QPoint centre = menu->mapToGlobal(menu->actionGeometry(action).center());
            parts << QStringLiteral("%1=%2,%3").arg(action->text()).arg(qRound(centre.x() * ratio)).arg(qRound(centre.y() * ratio));
        }
    } else {
        parts << QStringLiteral("window") << window->windowTitle() << QString::number(window->winId());
        // Where the window's inside begins on the screen, for a player that knows only the
        // screen's coordinates (a page's script).
        const qreal ratio = window->devicePixelRatioF();
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        parts << QStringLiteral("origin=%1,%2").arg(qRound(origin.x() * ratio)).arg(qRound(origin.y() * ratio));
        // Its inside's size, and its frame as the platform reports it (a page's title bar and
        // border; a window manager's frame may reach the program only after this line), for a
        // player that crops screenshots to the window.
        parts << QStringLiteral("size=%1x%2").arg(qRound(window->width() * ratio)).arg(qRound(window->height() * ratio));
        const QRect frame = window->frameGeometry();
        parts << QStringLiteral("frame=%1,%2,%3x%4")
                     .arg(qRound(frame.x() * ratio)).arg(qRound(frame.y() * ratio))
                     .arg(qRound(frame.width() * ratio)).arg(qRound(frame.height() * ratio));
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                parts << nameOf(button) + QLatin1Char('=') + centreOf(button, window, false);
            }
        }
        for (auto* edit : window->findChildren<QLineEdit*>()) {
            if (edit->isVisible()) parts << edit->accessibleName() + QLatin1Char('=') + centreOf(edit, window, false);
        }
        // A box is told from another by what it says: the lottery's two, the death box.
        if (auto* box = qobject_cast<QMessageBox*>(window)) parts << QStringLiteral("text=") + box->text();
        if (auto* bar = window->findChild<QMenuBar*>()) {
            const qreal ratio = window->devicePixelRatioF();
            for (QAction* action : bar->actions()) {
                const QPoint centre = bar->mapTo(window, bar->actionGeometry(action).center());
                parts << QStringLiteral("menu:%1=%2,%3").arg(action->text()).arg(qRound(centre.x() * ratio)).arg(qRound(centre.y() * ratio));
            }
        }
    }
    write(parts.join(QLatin1Char('|')));
}

// Writes each top-level once it is on the screen, each time it opens, and each key let go once
// the program has done what the key does: a click on its release comes before the line.
class Recorder : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) {
                const QString name = QKeySequence(key->key()).toString();
                QTimer::singleShot(0, [name] { write(QStringLiteral("released|") + name); });
            }
            return false;
        }
        if (event->type() != QEvent::Expose) return false;
        auto* handle = qobject_cast<QWindow*>(watched);
        if (!handle || !handle->isExposed()) return false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == handle && window->isVisible() && !reported_.contains(window)) {
                reported_ << window;
                QTimer::singleShot(0, window, [window] { describe(window); });
                if (!watched_.contains(handle)) {
                    watched_ << handle;
                    // A box's window goes with the box; another may come at the same address.
                    connect(handle, &QObject::destroyed, this, [this, handle] { watched_.removeAll(handle); });
                    connect(handle, &QWindow::visibleChanged, this, [this, window](bool visible) {
                        if (visible) return;
                        reported_.removeAll(window);
                        write(QStringLiteral("closed|") + window->windowTitle());
                    });
                }
            }
        }
        return false;
    }

private:
    QList<QWidget*> reported_;
    QList<QWindow*> watched_;
};

// One game day, or what is left of it once the main window is closing: as it closes, the game's
// clock runs a tick or two more, not what may be another death check.
void runDay() {
    for (int tick = 0; tick < ticksPerDay && Form2->isOpen() && !Form2->isClosing(); ++tick) {
        Form2->Timer1->fire();
    }
    // The money comes last, where the scripts read it to the line's end.
    write(QStringLiteral("day|%1|name=%2|power=%3|clients=%4|money=%5")
              .arg(gameState.day)
              .arg(QString::fromStdString(gameState.playerName))
              .arg(gameState.power)
              .arg(gameState.clients)
              .arg(gameState.money));
}

void dayAsked(int) { ++daysAsked; }
void runOnAsked(int) { runOn = true; }

}  // namespace

// What the signals ask, for a player that cannot send them (the page's script calls these).
void screenPlayAskDay() { dayAsked(0); }
void screenPlayAskRunOn() { runOnAsked(0); }

int main(int argc, char** argv) {
    QFile file(QString::fromLocal8Bit(argc > 1 ? argv[1] : "/dev/stdout"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    record = &file;
    std::signal(SIGUSR1, dayAsked);
    std::signal(SIGUSR2, runOnAsked);
    const auto application = platform::openApplication(argc, argv);
    toolkit::Timer::setManual(true);
    Recorder recorder;
    application->installEventFilter(&recorder);
    QObject::connect(application.get(), &QApplication::focusChanged, [](QWidget*, QWidget* now) {
        if (now) write(QStringLiteral("focus|%1|%2").arg(now->window()->windowTitle(), nameOf(now)));
    });
    setUpProgram();
    makeTheOtherWindows();

    // The clock: the lottery's display at every turn, and the days run on once asked.
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [] {
        Form5->Timer1->fire();
        if (runOn && Form2->Timer1->isEnabled()) runDay();
    });
    clock.start(10);
    // The days asked one at a time come from a timer of their own: one asked while a box is
    // open runs inside the box's loop, as the game's clock goes on there, and may open another
    // box over it.
    QTimer days;
    QObject::connect(&days, &QTimer::timeout, [] {
        if (daysAsked == 0 || !Form2->Timer1->isEnabled()) return;
        --daysAsked;
        runDay();
    });
    days.start(10);
    Form1->run();
    destroyForms();
    // As the game leaves: a page learns here that the program has ended.
    return platform::leaveApplication(0);
}
