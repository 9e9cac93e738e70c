// One step of the game clock: the only way game time moves.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"
#include "game/HostServices.h"

namespace tarnivel {

inline constexpr int ticksPerDay = 999;     // day bar positions 0..998
inline constexpr int paydayPosition = 998;
inline constexpr int deathCheckPosition = 1;
inline constexpr std::string_view deathMessage = "Ты умер от истощения сил !!!";

void tick(GameState&, HostServices&);

}  // namespace tarnivel
