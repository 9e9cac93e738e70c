// The browser: a window of fixed size loses its maximise box, and a maximising by a double-click
// on its caption is undone.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Frame.h"

#include <QEvent>

namespace tarnivel::platform {
namespace {

// Qt's platform maximises the window before the widget hears of it: the widget is put back in
// its normal state as soon as it does, which gives it back its size and place.
class Unmaximise : public QObject {
public:
    explicit Unmaximise(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver == window_ && event->type() == QEvent::WindowStateChange &&
            (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            window_->setWindowState(window_->windowState() &
                                    ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void keepSizeFixed(QWidget* window) {
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    window->installEventFilter(new Unmaximise(window));
}

}  // namespace tarnivel::platform
