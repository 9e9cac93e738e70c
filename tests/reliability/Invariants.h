// The rules a game keeps after every tick, and what each press should leave behind.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Shared by the random player, the fuzzer and the soak through the windows.
#pragma once

#include "StateSnapshot.h"
#include "game/GameState.h"
#include "game/Lottery.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnivel::reliability {

using testing::firstDifference;
using testing::Snapshot;
using testing::snapshot;

// The presses whose whole effect is known beforehand: no box opens and the clock does not run.
enum class Press { Connect, Clear, RatingHint, Job, Equipment, Rest, GuessUp, GuessDown };

struct Expected {
    Snapshot after;
    bool clearsLog = false;
    std::string_view appends;   // the message the press adds to the log, if any
};

// What pressing leaves when the press succeeds, and nothing changed when it is refused.
// value: the job's level, the equipment's or the entertainment's row.
Expected expectedAfter(const GameState&, const Lottery&, Press, int value);

// Follows one game: the log it should hold, and the rating and jobs it has reached.
class InvariantCheck {
public:
    // A fresh game, right after newGame: the log is empty and rating is still 0.
    void startGame();

    void expectAppend(std::string_view message) { log_.append(message); }
    // Gives the memory back too, so that a soak measuring the heap sees only the game's.
    void expectClear() { log_ = std::string(); }
    const std::string& expectedLog() const { return log_; }

    // The rules that hold after every tick; returns what broke, or empty. The log is compared
    // by length and ending here, since a tick must not touch it; checkLog compares it whole.
    std::string afterTick(const GameState&);
    std::string checkLog(const GameState&) const;
    // Money stays at or above 0 at every moment, not only after ticks.
    static std::string checkMoney(const GameState&);

private:
    std::string log_;
    std::int32_t rating_ = 0;
    std::array<bool, 12> jobs_{};
};

}  // namespace tarnivel::reliability
