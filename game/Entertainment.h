// Entertainment: the only way to buy back strength.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnivel {

enum class Rest { Small, Medium, Large };                   // "20 $", "50 $", "150 $"

struct RestOffer {
    std::string_view caption;
    std::int32_t price;
    std::int32_t strength;
    std::string_view label;   // shown beside the button
};
extern const std::array<RestOffer, 3> restList;             // indexed by Rest

void buyRest(GameState&, Rest);

}  // namespace tarnivel
