// Linux and Windows: a timer comes at its period while the window is covered or minimised too,
// and a tick the machine was too busy for is not made up, as the game has always kept time.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LateTicks.h"

namespace tarnivel::platform {

bool timersMakeUpLateTicks() { return false; }

// Every period, as a desktop window timer comes; waking costs a desktop next to nothing.
int timerWakePeriods() { return 1; }

}  // namespace tarnivel::platform
