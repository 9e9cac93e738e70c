// Linux: an X server's window manager puts a window where the program asks; a Wayland client
// neither learns nor chooses where its windows are.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"

#include "platform/Display.h"

namespace tarnivel::platform {

bool canPlaceWindows() { return !isWayland(); }

}  // namespace tarnivel::platform
