// Switches and servers that make room for subscribers, and connecting a subscriber.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/GameState.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnivel {

enum class Equipment { Switch, LowServer, NormalServer, HighServer };   // the price list's rows

struct EquipmentOffer {
    std::string_view caption;
    std::int32_t price;
    std::int32_t switches;   // a server counts as a bundle of switches
    std::string_view message;
};
extern const std::array<EquipmentOffer, 4> equipmentList;   // indexed by Equipment

inline constexpr std::int32_t clientPrice = 30;
inline constexpr std::int32_t clientsPerSwitch = 8;
inline constexpr std::string_view clientMessage = "К вам подключился новый Клиент !!!!!!  ";

void buyEquipment(GameState&, Equipment);
void connectClient(GameState&);

}  // namespace tarnivel
