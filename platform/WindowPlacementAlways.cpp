// Windows and the browser: a window opens where the program puts it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"

namespace tarnivel::platform {

bool canPlaceWindows() { return true; }

}  // namespace tarnivel::platform
