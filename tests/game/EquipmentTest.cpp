// Buying switches and servers, and connecting subscribers within the room they give.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Equipment.h"

#include "game/Clock.h"

#include "FakeHost.h"
#include "StateSnapshot.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace tarnivel {
namespace {

using testing::FakeHost;
using testing::firstDifference;

struct OfferRow {
    Equipment row;
    const char* caption;
    std::int32_t price;
    std::int32_t switches;
    const char* message;
};

const OfferRow offerRows[] = {
    {Equipment::Switch, "Свич         30$\\8чел.", 30, 1, "Приобретен свич на 8 человек !!!  "},
    {Equipment::LowServer, "Low Server      140$", 140, 10,
     "Приобретен слабый сервак , который заменяет 10 свичей  "},
    {Equipment::NormalServer, "Normal Server  300$", 300, 20,
     "Приобретен сервак , который заменяет 20 свичей  "},
    {Equipment::HighServer, "High Server      700$", 700, 50,
     "Приобретен мощный сервак , который заменяет 50 свичей  "},
};

void PrintTo(const OfferRow& row, std::ostream* out) { *out << row.caption; }

class EquipmentRow : public ::testing::TestWithParam<OfferRow> {
protected:
    void SetUp() override { newGame(state); }
    const EquipmentOffer& offer() const { return equipmentList.at(static_cast<std::size_t>(GetParam().row)); }
    GameState state;
};

// Each row of the price list has its exact caption, price, switches and message.
TEST_P(EquipmentRow, HasItsCaptionPriceSwitchesAndMessage) {
    EXPECT_EQ(offer().caption, GetParam().caption);
    EXPECT_EQ(offer().price, GetParam().price);
    EXPECT_EQ(offer().switches, GetParam().switches);
    EXPECT_EQ(offer().message, GetParam().message);
}

// Exactly the price buys the row and leaves 0, adding its switches and message but not yet
// its capacity; one dollar less changes nothing at all.
TEST_P(EquipmentRow, ExactPriceBuysAndOneDollarLessDoesNothing) {
    const OfferRow& row = GetParam();
    state.money = row.price - 1;
    GameState before = state;
    buyEquipment(state, row.row);
    EXPECT_EQ(firstDifference(state, before), "");

    state.money = row.price;
    buyEquipment(state, row.row);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.switches, 1 + row.switches);
    EXPECT_EQ(state.capacity, 0);
    EXPECT_EQ(state.log.text(), row.message);

    before = state;
    buyEquipment(state, row.row);   // now with nothing left
    EXPECT_EQ(firstDifference(state, before), "");
}

INSTANTIATE_TEST_SUITE_P(PriceList, EquipmentRow, ::testing::ValuesIn(offerRows),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// New room is usable only from the tick after the purchase: a high server bought with 700
// dollars gives a capacity of 8 x 51.
TEST(Equipment, RoomComesWithTheNextTick) {
    GameState state;
    FakeHost host;
    newGame(state);
    state.money = 700 + 9 * 30;
    tick(state, host);
    for (int i = 0; i < 8; ++i) connectClient(state);
    EXPECT_EQ(state.clients, 8);

    GameState before = state;
    connectClient(state);
    EXPECT_EQ(firstDifference(state, before), "");   // the 9th does not fit

    buyEquipment(state, Equipment::HighServer);
    EXPECT_EQ(state.switches, 51);
    before = state;
    connectClient(state);
    EXPECT_EQ(firstDifference(state, before), "");   // nor right after the purchase

    tick(state, host);
    EXPECT_EQ(state.capacity, 408);
    connectClient(state);
    EXPECT_EQ(state.clients, 9);
    EXPECT_EQ(state.money, 0);
}

// A subscriber costs 30 dollars and logs its message; 29 dollars change nothing.
TEST(Equipment, ConnectingCostsThirtyAndLogs) {
    GameState state;
    FakeHost host;
    newGame(state);
    tick(state, host);
    state.money = 29;
    const GameState before = state;
    connectClient(state);
    EXPECT_EQ(firstDifference(state, before), "");

    state.money = 30;
    connectClient(state);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.clients, 1);
    EXPECT_EQ(state.log.text(), "К вам подключился новый Клиент !!!!!!  ");
}

// However often the button is pressed, subscribers never exceed the capacity.
TEST(Equipment, SubscribersNeverExceedCapacity) {
    GameState state;
    FakeHost host;
    newGame(state);
    state.money = 100000;
    state.switches = 3;
    tick(state, host);
    for (int press = 0; press < 100; ++press) connectClient(state);
    EXPECT_EQ(state.clients, 24);
    EXPECT_EQ(state.money, 100000 - 24 * 30);
}

// Switches added near the 32-bit bound stop at it.
TEST(Equipment, SwitchesSaturateAtTheBound) {
    GameState state;
    newGame(state);
    state.switches = std::numeric_limits<std::int32_t>::max() - 10;
    state.money = 700;
    buyEquipment(state, Equipment::HighServer);
    EXPECT_EQ(state.switches, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(state.money, 0);
}

}  // namespace
}  // namespace tarnivel
