// Hiding a top-level window: at once, or under Wayland once the compositor has answered its last frame.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

namespace tarnivel::platform {

// Hides window, a top-level widget, by calling hide, which must hide it at once (QWidget::hide,
// or the base class's setVisible(false) where the window's own is the caller) and may destroy
// its platform window too; returns once it is hidden. After this returns the platform window
// may be destroyed at once.
//
// Qt 6.4's Wayland client answers a window's frames on a thread of its own, which takes no lock
// against the window: unmapped while that thread handles the answer, the window's frame request
// is destroyed twice; destroyed meanwhile, the thread writes into freed memory. So under
// Wayland a shown window is hidden only from the update Qt delivers once the last frame's
// answer has been handled, and only once that thread has let go of the window; until then input
// to the window is dropped, as if it were gone, and the application's other events run. A
// compositor that sends no answer for a window it does not show is given half a second. The
// window is hidden whatever the loops it waits in do, even where the application's exit is
// pending.
void hideWindow(QWidget* window, const std::function<void()>& hide);

// Whether window, a top-level window's platform window, is waiting in hideWindow to be hidden:
// still shown, but as good as gone. Never where windows are hidden at once.
bool isHiding(const QWindow* window);

}  // namespace tarnivel::platform
