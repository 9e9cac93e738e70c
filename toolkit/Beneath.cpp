// windowBeneath and keepWith: a modal window or box belongs to the window it opens over.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Beneath.h"

#include "platform/Window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tarnivel::toolkit {

QWindow* windowBeneath() {
    QWindow* const onTop = QGuiApplication::modalWindow();
    QWindow* beneath = onTop ? onTop : QGuiApplication::focusWindow();
    // A window waiting to hide goes while what opens now stays open: that belongs to the window
    // the hiding one opened over.
    while (beneath && platform::isHiding(beneath)) beneath = beneath->transientParent();
    return beneath;
}

void keepWith(QWidget* window, QWindow* beneath) {
    // The kind is part of the platform window: set while the window is hidden, before the
    // platform window is made, so it is made as a dialog.
    if (window->windowType() != Qt::Dialog) {
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    }
    if (!beneath) return;
    window->winId();
    window->windowHandle()->setTransientParent(beneath);
}

}  // namespace tarnivel::toolkit
