// Whether the system may wake the game's clock late, so that the clock makes up the ticks that
// came due meanwhile, and how often it is woken: one body per system (LateTicksDesktop.cpp,
// LateTicksWeb.cpp).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarnivel::platform {

bool timersMakeUpLateTicks();

// How many of the clock's periods pass between two wakings of the program by its timers.
int timerWakePeriods();

}  // namespace tarnivel::platform
