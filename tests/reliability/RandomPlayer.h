// A random player who presses only what the window in front of them allows.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A temperament is drawn for each game, so that some games die young, some climb the ladder,
// some gamble and some leave their death box open for days.
#pragma once

#include "ModelPlayer.h"

#include <cstdint>
#include <random>

namespace tarnivel::reliability {

class RandomPlayer final : public ActionSource {
public:
    // Stops after `actions` actions; the same seed gives the same game.
    RandomPlayer(std::uint64_t seed, std::uint64_t actions);

    std::optional<Action> next(const View&) override;

private:
    struct Temperament { double care, greed, gambling, patience; int daysAway; };

    Action inMain(const View&);
    Action inWork(const View&);
    Action inMKT(const View&);
    Action inCool(const View&);
    Action inLotto(const View&);
    Action inBox(const View&);
    Action ticks(bool inBox);
    int pick(std::initializer_list<double> weights);
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937_64 random_;
    std::uint64_t left_;
    Temperament temperament_{};
    std::uint64_t game_ = 0;
};

}  // namespace tarnivel::reliability
