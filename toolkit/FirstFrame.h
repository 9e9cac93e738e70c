// Work that may wait until a window has shown its first frame, but not for the player.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace tarnivel::toolkit {

// Runs work once, as soon as the window's first frame has been painted and handed to the
// display; should an input event that may act come first (a click or key already waiting as the
// window opens, not the pointer entering or moving over it), just before that event reaches any
// widget. So the player waits only for the window, and no click or key ever finds the work
// undone. Nothing runs if the window goes before either happens.
void afterFirstFrame(QWidget* window, std::function<void()> work);

}  // namespace tarnivel::toolkit
