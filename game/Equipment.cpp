// The equipment price list, buying room and connecting subscribers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Equipment.h"

#include "game/Counter.h"

namespace tarnivel {

// The switch caption has nine blanks and a backslash before the 8; the blanks in the server
// captions line up their prices on the buttons.
const std::array<EquipmentOffer, 4> equipmentList{{
    {"Свич         30$\\8чел.", 30, 1, "Приобретен свич на 8 человек !!!  "},
    {"Low Server      140$", 140, 10, "Приобретен слабый сервак , который заменяет 10 свичей  "},
    {"Normal Server  300$", 300, 20, "Приобретен сервак , который заменяет 20 свичей  "},
    {"High Server      700$", 700, 50, "Приобретен мощный сервак , который заменяет 50 свичей  "},
}};

// Capacity is left to the next tick, so new room becomes usable one tick after the purchase.
void buyEquipment(GameState& state, Equipment row) {
    const EquipmentOffer& offer = equipmentList.at(static_cast<std::size_t>(row));
    if (state.money < offer.price) return;
    state.money -= offer.price;
    state.switches = addCounter(state.switches, offer.switches);
    state.log.append(offer.message);
}

void connectClient(GameState& state) {
    if (state.money < clientPrice) return;
    if (state.clients >= state.capacity) return;
    state.money -= clientPrice;
    state.clients += 1;   // below capacity, so no overflow
    state.log.append(clientMessage);
}

}  // namespace tarnivel
