// Whether the program may choose where its windows open: one body per system
// (WindowPlacementLinux.cpp, WindowPlacementAlways.cpp).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarnivel::platform {

// False where the display server alone decides where windows go and tells the program nothing
// of it (Wayland); the program then leaves its windows where they are put.
bool canPlaceWindows();

}  // namespace tarnivel::platform
