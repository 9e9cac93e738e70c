// Waiting for a window to become the active one, on every platform. Qt's own wait gives up at
// once where the application cannot activate windows itself (on Wayland the compositor alone
// decides), so this waits for the activation itself, and for the keyboard focus that the
// activation hands to one of the window's controls, bounded.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tarnivel::testing {

inline bool waitForActive(QWidget* window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return QTest::qWaitForWindowActive(window);
    }
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000)) return false;
    // The focus reaches the window's control a moment after the window itself, where the
    // compositor sends them apart; a window that gives the focus to none has it at once.
    static_cast<void>(QTest::qWaitFor([window] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window;
    }, 1000));
    return true;
}

}  // namespace tarnivel::testing
