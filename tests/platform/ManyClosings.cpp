// A dialog opened and closed many times over a window, as the game's dialogs are: ends well only
// where hiding a window never races the display's own thread for it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
//     platform_many_closings [CLOSINGS]   (default 1000) exits 0 once all are done
//
// Each opening draws frame after frame, so a frame's answer is always on its way from the
// compositor as the dialog closes; the closes fall at moments spread over a frame's time.
#include "platform/Display.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// Asks for its next frame as it draws each one.
class Drawing : public QWidget {
public:
    explicit Drawing(Qt::WindowFlags flags = {}) : QWidget(nullptr, flags) { resize(240, 160); }
    int frames = 0;

    // As Form closes its windows: hidden, and its platform window destroyed.
    void closeAsTheProgramDoes() {
        tarnivel::platform::hideWindow(this, [this] {
            hide();
            destroy();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromHsv(frames * 7 % 360, 160, 220));
        ++frames;
        update();
    }
};

// Runs the events until done() or the time is up; false where it was up.
template <class Done>
bool runUntil(Done done, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int closings = argc > 1 ? std::atoi(argv[1]) : 1000;
    const auto application = tarnivel::platform::openApplication(argc, argv);
    Drawing beneath;
    beneath.show();
    Drawing dialog(Qt::Dialog);
    for (int closing = 1; closing <= closings; ++closing) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(beneath.windowHandle());
        dialog.show();
        const int drawn = dialog.frames;
        if (!runUntil([&] { return dialog.frames > drawn; }, 10000)) {
            std::fprintf(stderr, "closing %d of %d: the dialog drew no frame in 10 s\n", closing, closings);
            return tarnivel::platform::leaveApplication(2);
        }
        // Closed 0 to 19 ms after its first frame: somewhere in the time a frame's answer takes.
        QElapsedTimer open;
        open.start();
        runUntil([&] { return open.elapsed() >= closing % 20; }, 1000);
        dialog.closeAsTheProgramDoes();
    }
    std::printf("%d closings done\n", closings);
    return tarnivel::platform::leaveApplication(0);
}
