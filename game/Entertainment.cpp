// The entertainment list and buying strength.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Entertainment.h"

#include "game/Counter.h"

namespace tarnivel {

const std::array<RestOffer, 3> restList{{
    {"20 $", 20, 2, "+2 силы"},
    {"50 $", 50, 5, "+5 силы"},
    {"150 $", 150, 15, "+15 силы"},
}};

// Strength is added before the money is taken; strength has no upper limit.
void buyRest(GameState& state, Rest row) {
    const RestOffer& offer = restList.at(static_cast<std::size_t>(row));
    if (state.money < offer.price) return;
    state.power = addCounter(state.power, offer.strength);
    state.money -= offer.price;
}

}  // namespace tarnivel
