// Hiding a top-level window; under Wayland in step with the thread that answers its frames.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Window.h"

#include "platform/Display.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tarnivel::platform {
namespace {

// The windows waiting to be hidden, the latest last: a box that opens while one waits may open
// inside its wait.
std::vector<const QWindow*> hidingWindows;

// Qt itself takes a window whose frame has gone unanswered for 100 ms as one the compositor does
// not show; five times that leaves a busy compositor its time.
constexpr int unansweredFrameMilliseconds = 500;

// One hiding under Wayland: waits in a loop of its own for the window's update, and hides the
// window from inside its delivery, before anything can draw and so request a frame again.
class WaylandHiding : public QObject {
public:
    WaylandHiding(QWidget* window, QWindow* handle, const std::function<void()>& hide)
        : window_(window), handle_(handle), registered_(handle), hide_(hide) {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { hideNow(); });
        // A window that goes some other way while this waits needs no hiding.
        connect(handle, &QObject::destroyed, this, [this] { finish(); });
    }

    void run() {
        hidingWindows.push_back(registered_);
        QCoreApplication::instance()->installEventFilter(this);
        deadline_.start(unansweredFrameMilliseconds);
        // Delivered once no frame of the window is waiting for its answer, or its answer has
        // been handled: Qt holds update requests back until then.
        handle_->requestUpdate();
        if (!done_) loop_.exec();
        // A loop started while the application's exit is pending returns at once; the wait
        // goes on without one, and the deadline still bounds it.
        while (!done_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (done_) return false;
        if (receiver == handle_ && event->type() == QEvent::UpdateRequest) {
            // Where this follows an answer, the thread that handled it may still hold the
            // window's frame lock. Asking for another update takes that lock, so once the ask
            // returns the thread has let go of the window, and destroying it is safe.
            handle_->requestUpdate();
            hideNow();
            return true;
        }
        if (!actsOnTheWindow(event->type()) || !belongsToWindow(receiver)) return false;
        // Accepted, a shortcut's key stays with the window, which then drops it too.
        if (event->type() == QEvent::ShortcutOverride) event->accept();
        return true;
    }

private:
    // What the player does to a window, and a close asked of it: the window is as good as gone.
    static bool actsOnTheWindow(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

    bool belongsToWindow(QObject* receiver) const {
        if (receiver == handle_) return true;
        return receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == window_;
    }

    void hideNow() {
        if (done_) return;
        if (window_) hide_();
        finish();
    }

    void finish() {
        const auto registered = std::find(hidingWindows.begin(), hidingWindows.end(), registered_);
        if (registered != hidingWindows.end()) hidingWindows.erase(registered);
        done_ = true;
        deadline_.stop();
        loop_.quit();
    }

    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    const QWindow* const registered_;   // in hidingWindows until the hiding is done
    const std::function<void()>& hide_;
    QEventLoop loop_;
    QTimer deadline_;
    bool done_ = false;
};

}  // namespace

bool isHiding(const QWindow* window) {
    return std::find(hidingWindows.begin(), hidingWindows.end(), window) != hidingWindows.end();
}

void hideWindow(QWidget* window, const std::function<void()>& hide) {
    QWindow* const handle = window->windowHandle();
    if (!isWayland() || !window->isVisible() || !handle || !handle->handle()) return hide();
    WaylandHiding hiding(window, handle, hide);
    hiding.run();
}

}  // namespace tarnivel::platform
