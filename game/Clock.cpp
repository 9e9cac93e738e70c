// The clock tick: twelve steps in a fixed order, where later steps see what earlier ones did.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Clock.h"

#include "game/Counter.h"
#include "game/Equipment.h"
#include "game/JobLadder.h"

#include <algorithm>
#include <string>

namespace tarnivel {
namespace {

constexpr std::int32_t feePerClient = 3;
constexpr std::int32_t redStrength = 12;
constexpr std::int32_t daysInWeek = 7;
constexpr std::int32_t lowestRating = 1, highestRating = 12;

// Subscribers needed for ratings 2 to 12.
constexpr std::array<std::int32_t, 11> ratingThresholds{
    10, 30, 100, 150, 200, 300, 500, 700, 1000, 1500, 2500};

}  // namespace

// The host may run whole ticks inside showMessage on this same state: every step reads its
// fields afresh, and nothing read before the death box is trusted after it.
void tick(GameState& state, HostServices& host) {
    state.ratingBar = std::clamp<int>(state.rating, lowestRating, highestRating);   // 1

    state.powerRed = state.power <= redStrength;                                      // 2

    for (int level = lowestRating + 1; level <= highestRating; ++level) {            // 3
        if (state.shown.re1 == std::to_string(level)) {
            state.jobEnabled[static_cast<std::size_t>(level - 1)] = true;
        }
    }

    // The bar moves off the check position before the box opens, so the ticks that run
    // inside the box do not die again; a box left open a whole day would.
    if (state.power <= 0 && state.dayBar == deathCheckPosition) {                     // 4
        state.dayBar += 1;
        state.dayBarEnabled = false;
        host.showMessage(deathMessage);
        host.closeGameWindow();
    }

    for (std::size_t k = 0; k < ratingThresholds.size(); ++k) {                       // 5
        if (state.clients >= ratingThresholds[k]) state.rating = static_cast<std::int32_t>(k + 2);
    }

    state.fee = multiplyCounter(feePerClient, state.clients);                         // 6

    if (state.day == daysInWeek + 1) state.day = 1;                                   // 7

    state.dayBar += 1;                                                                // 8
    if (state.dayBar == ticksPerDay) {
        state.dayBar = 0;
        state.day += 1;
    }

    state.shown.Label1 = std::to_string(state.day);                                   // 9
    state.shown.money1 = std::to_string(state.money);
    state.shown.zar1 = std::to_string(state.salary);
    state.shown.client1 = std::to_string(state.clients);
    state.shown.abo1 = std::to_string(state.fee);
    state.shown.sv1 = std::to_string(state.switches);
    state.shown.power1 = std::to_string(state.power);
    state.shown.re1 = std::to_string(state.rating);
    state.shown.max1 = std::to_string(state.capacity);

    state.rating = std::clamp(state.rating, lowestRating, highestRating);             // 10

    state.capacity = multiplyCounter(clientsPerSwitch, state.switches);               // 11

    if (state.dayBar == paydayPosition) {                                             // 12
        state.money = addCounter(state.money, state.salary);
        state.money = addCounter(state.money, multiplyCounter(feePerClient, state.clients));
        state.power = subtractCounter(state.power, dailyDrain(state.salary));
    }
}

}  // namespace tarnivel
