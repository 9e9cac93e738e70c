// afterFirstFrame: a watch over the window's first paint and over every input event until then.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FirstFrame.h"

#include "toolkit/Guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tarnivel::toolkit {
namespace {

// Whether an input event may act on the program: all but the pointer entering, leaving or
// moving over a window, which the pointer resting where a window opens sends unasked.
bool mayAct(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseMove:
        return false;
    default:
        return event->isInputEvent();
    }
}

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> work)
        : QObject(window), window_(window), work_(std::move(work)) {
        window->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (mayAct(event)) {
            run();
        } else if (target == window_ && event->type() == QEvent::Paint && !posted_) {
            // The window's own paint comes first; its frame reaches the display once the
            // expose that asked for it has been handled, before this posted event is seen.
            posted_ = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return false;
    }

    void customEvent(QEvent*) override { run(); }

private:
    void run() {
        if (done_) return;
        done_ = true;
        qApp->removeEventFilter(this);
        window_->removeEventFilter(this);
        runGuarded(work_);
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> work_;
    bool posted_ = false;
    bool done_ = false;
};

}  // namespace

void afterFirstFrame(QWidget* window, std::function<void()> work) {
    new FirstFrameWatch(window, std::move(work));
}

}  // namespace tarnivel::toolkit
