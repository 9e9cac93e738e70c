// Every field of a game state side by side, so a test can compare two states in one line and
// be told the first field that differs.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"
#include "game/Lottery.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarnivel::testing {

// Every field of the state but the log, which is compared on its own since it is long, and
// the lottery's guess and stake.
struct Snapshot {
    std::int32_t day, money, salary, clients, fee, switches, power, rating, capacity;
    int dayBar;
    bool dayBarEnabled;
    int ratingBar;
    std::array<std::string, 9> shown;
    bool powerRed;
    std::array<bool, 12> jobEnabled;
    std::string playerName;
    std::int32_t guess, stake;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const GameState&, const Lottery& = Lottery{});
// "money is 20, expected 50", naming the first field that differs; empty when none does.
std::string firstDifference(const Snapshot& actual, const Snapshot& expected);
// The same for two whole game states, the log included.
std::string firstDifference(const GameState& actual, const GameState& expected);

}  // namespace tarnivel::testing
