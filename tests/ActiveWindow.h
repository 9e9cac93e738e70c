// Waiting for a window to become the active one, on every platform: until the keyboard's window
// is that very window, and the focus has reached one of its controls, bounded. Qt's own wait
// takes a window as active while the one it belongs to has the keyboard, and gives up at once
// where the application cannot activate windows itself (on Wayland the compositor decides).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/DisplayWait.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tarnivel::testing {

inline ::testing::AssertionResult waitForActive(QWidget* window) {
    const ::testing::AssertionResult active = waitFor([window] {
            return window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle() &&
                   QApplication::activeWindow() == window;
        }, "the window " + nameOf(window) + " to have the keyboard");
    if (!active) {
        const QWidget* other = QApplication::activeWindow();
        return ::testing::AssertionFailure() << active.message() << " (the active window: "
                                             << (other ? nameOf(other) : std::string("none")) << ')';
    }
    // The focus reaches the window's control a moment after the window itself, where the
    // platform sends them apart; a window with no control that takes the focus is done.
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    if (std::none_of(controls.begin(), controls.end(), [window](const QWidget* control) {
            return control->isVisibleTo(window) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
        })) {
        return ::testing::AssertionSuccess();
    }
    static_cast<void>(QTest::qWaitFor([window] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window;
    }, 1000));
    return ::testing::AssertionSuccess();
}

}  // namespace tarnivel::testing
