// Every field of a game state side by side, so a test can say "nothing changed" in one line.
#pragma once

#include "game/GameState.h"

#include <tuple>

namespace tarnivel::testing {

inline auto everyField(const GameState& s) {
    return std::tie(s.day, s.money, s.salary, s.clients, s.fee, s.switches, s.power, s.rating,
                    s.capacity, s.dayBar, s.dayBarEnabled, s.ratingBar, s.shown.Label1,
                    s.shown.money1, s.shown.zar1, s.shown.client1, s.shown.abo1, s.shown.sv1,
                    s.shown.power1, s.shown.re1, s.shown.max1, s.powerRed, s.jobEnabled,
                    s.playerName, s.log.text());
}

inline bool sameState(const GameState& a, const GameState& b) { return everyField(a) == everyField(b); }

}  // namespace tarnivel::testing
