// What screen_play's clock is asked from outside: one game day, or the days on until the game ends.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Safe to call from a signal handler, or between two of the program's events.
void screenPlayAskDay();
void screenPlayAskRunOn();
