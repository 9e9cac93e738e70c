// The browser: a hidden tab's timers are woken about once a second, after some minutes once a
// minute, so the game's clock makes up the ticks due meanwhile and keeps the desktop's pace.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LateTicks.h"

namespace tarnivel::platform {

bool timersMakeUpLateTicks() { return true; }

// Each waking costs a page a browser timer's round and a return into the program, which at
// every period alone would take about the share of a core an untouched desktop game takes in
// all. Four periods (64 ms) between wakings, each delivering the four ticks due: the clock keeps
// its pace, the day bar, a pixel every seven ticks or so, moves as smoothly, and the
// lottery's stake follows its slider within 64 ms.
int timerWakePeriods() { return 4; }

}  // namespace tarnivel::platform
