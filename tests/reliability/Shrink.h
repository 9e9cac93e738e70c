// Shrinking a failing game to the shortest action list that still breaks the same rule.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelPlayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarnivel::reliability {

// The rule a list breaks when played from a fresh game, or empty when it breaks none.
using Replay = std::function<std::string(const std::vector<Action>&)>;

// Two failures are the same when their texts differ only in numbers.
bool sameRule(const std::string& a, const std::string& b);

// Drops runs of actions, merges neighbouring ticks and lowers tick counts for as long as the
// rule still breaks, trying at most `replays` lists.
std::vector<Action> shrink(std::vector<Action> actions, const std::string& rule, const Replay& replay,
                           int replays = 4000);

// Plays the list as a fresh game with the default rules and returns the rule it breaks.
std::string replayRules(const std::vector<Action>& actions,
                        const std::function<std::string(const GameState&)>& extraRule = {});

// The report of a failure: the seed, the rule, and the shortest list that shows it.
std::string failureReport(std::uint64_t seed, const std::string& rule, const std::vector<Action>& shortest);

}  // namespace tarnivel::reliability
