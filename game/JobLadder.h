// The twelve jobs: what each pays, what it drains, and what taking it says in the log.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"
#include "game/HostServices.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnivel {

// A job's level is its place on the ladder: the rating that opens it and the strength it
// drains at every payday.
struct Job { std::string_view caption; std::int32_t salary; std::string_view message; };
extern const std::array<Job, 12> jobLadder;                 // level = index + 1

std::int32_t dailyDrain(std::int32_t salary);               // 0 for a salary no job pays
void chooseJob(GameState&, HostServices&, int level);       // level 1..12

}  // namespace tarnivel
