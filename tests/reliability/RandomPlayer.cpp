// The random player's choices, weighted by what would make sense to a player of that temperament.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomPlayer.h"

#include "game/Entertainment.h"
#include "game/Equipment.h"
#include "game/JobLadder.h"
#include "game/Lottery.h"

namespace tarnivel::reliability {

RandomPlayer::RandomPlayer(std::uint64_t seed, std::uint64_t actions) : random_(seed), left_(actions) {}

std::optional<Action> RandomPlayer::next(const View& view) {
    if (left_ == 0) return std::nullopt;
    --left_;
    if (view.game != game_) {
        game_ = view.game;
        temperament_ = {uniform(), uniform(), uniform() * uniform(), uniform(), uniform() < 0.1 ? between(2, 6) : 0};
    }
    switch (view.place) {
    case Place::Main: return inMain(view);
    case Place::Work: return inWork(view);
    case Place::MKT: return inMKT(view);
    case Place::Cool: return inCool(view);
    case Place::Lotto: return inLotto(view);
    case Place::TextWindow: return pick({2, 3}) == 0 ? ticks(false) : Action{Kind::Close};
    case Place::Box: return inBox(view);
    }
    return Action{Kind::Close};
}

int RandomPlayer::pick(std::initializer_list<double> weights) {
    return std::discrete_distribution<int>(weights)(random_);
}

// Mostly a few ticks between presses, now and then most of a day or several days.
Action RandomPlayer::ticks(bool inBox) {
    const double r = uniform();
    if (r < 0.6) return {Kind::Ticks, between(1, 5)};
    if (r < 0.9) return {Kind::Ticks, between(6, 200)};
    if (inBox) return {Kind::Ticks, r < 0.98 ? between(201, 998) : between(999, 1200)};
    if (r < 0.995 - 0.01 * temperament_.patience) return {Kind::Ticks, between(201, 999)};
    return {Kind::Ticks, between(1000, 3000)};
}

Action RandomPlayer::inMain(const View& view) {
    const GameState& s = view.state;
    const bool canConnect = s.money >= clientPrice && s.clients < s.capacity;
    const bool full = s.clients + 2 >= s.capacity;
    bool betterJob = false;
    for (std::size_t k = 0; k < s.jobEnabled.size(); ++k) {
        if (s.jobEnabled[k] && s.salary < jobLadder[k].salary) betterJob = true;
    }
    const bool tired = s.power < 15 + 20 * temperament_.care && s.money >= 20;
    switch (pick({30.0 * (0.3 + temperament_.patience),
                  canConnect ? 25.0 * (0.2 + temperament_.greed) : 2.0,
                  s.money >= 30 && full ? 12.0 : 1.0,
                  betterJob ? 8.0 : 1.0,
                  tired ? 20.0 * temperament_.care : 1.0,
                  s.money >= lotteryEntry ? 10.0 * temperament_.gambling : 0.5,
                  0.5, 0.5, 0.5, 0.002})) {
    case 0: return ticks(false);
    case 1: return {Kind::Connect};
    case 2: return {Kind::OpenMKT};
    case 3: return {Kind::OpenWork};
    case 4: return {Kind::OpenCool};
    case 5: return {Kind::OpenLotto};
    case 6: return {Kind::OpenText};
    case 7: return {Kind::Clear};
    case 8: return {Kind::RatingHint};
    default: return {Kind::Exit};
    }
}

// Mostly the best open job, sometimes any open one.
Action RandomPlayer::inWork(const View& view) {
    std::vector<int> open;
    for (std::size_t k = 0; k < view.state.jobEnabled.size(); ++k) {
        if (view.state.jobEnabled[k]) open.push_back(static_cast<int>(k + 1));
    }
    switch (pick({10, 2, 1})) {
    case 0: return {Kind::Job, uniform() < 0.7 ? open.back() : open[static_cast<std::size_t>(between(0, static_cast<int>(open.size()) - 1))]};
    case 1: return ticks(false);
    default: return {Kind::Close};
    }
}

// The biggest box that can be paid for, or any of them.
Action RandomPlayer::inMKT(const View& view) {
    const std::int32_t money = view.state.money;
    switch (pick({money >= 30 ? 10.0 : 1.0, 2.0, money < 30 ? 10.0 : 2.0})) {
    case 0: {
        int row = between(0, 3);
        if (uniform() < 0.6) {
            for (int r = 3; r >= 0; --r) {
                if (money >= equipmentList[static_cast<std::size_t>(r)].price) {
                    row = r;
                    break;
                }
            }
        }
        return {Kind::Equipment, row};
    }
    case 1: return ticks(false);
    default: return {Kind::Close};
    }
}

Action RandomPlayer::inCool(const View& view) {
    const GameState& s = view.state;
    switch (pick({s.money >= 20 && s.power < 40 ? 10.0 : 1.0, 2.0, s.power >= 30 ? 10.0 : 3.0})) {
    case 0: return {Kind::Rest, between(0, 2)};
    case 1: return ticks(false);
    default: return {Kind::Close};
    }
}

Action RandomPlayer::inLotto(const View&) {
    switch (pick({3, 3, 2, 2, 3, 2, 0.5})) {
    case 0: return {Kind::GuessUp};
    case 1: return {Kind::GuessDown};
    case 2: return {Kind::Slider, between(stakeMinimum, stakeMaximum)};
    case 3: return {Kind::Refresh};
    case 4: return {Kind::Start};
    case 5: return ticks(false);
    default: return {Kind::Close};
    }
}

// A player may walk away from a box: the clock runs on inside it, and a death box left open a
// whole day opens another over it. Some players walk away from their death for a few days.
Action RandomPlayer::inBox(const View& view) {
    const bool dead = !view.state.dayBarEnabled;
    if (dead && temperament_.daysAway > 0) {
        // Away until that many boxes stand one over the other; back for good after that.
        if (view.boxDepth < temperament_.daysAway) return {Kind::Ticks, between(999, 1100)};
        temperament_.daysAway = 0;
    }
    switch (pick({3, 4, 0.3})) {
    case 0: return ticks(true);
    case 1: return {Kind::Close};
    default: return {Kind::Refresh};
    }
}

}  // namespace tarnivel::reliability
