// The browser: a hidden tab's timers are woken about once a second, after some minutes once a
// minute, so the game's clock makes up the ticks due meanwhile and keeps the desktop's pace.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LateTicks.h"

namespace tarnivel::platform {

bool timersMakeUpLateTicks() { return true; }

}  // namespace tarnivel::platform
