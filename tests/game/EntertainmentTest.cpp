// Buying strength back with entertainment.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Entertainment.h"

#include "StateSnapshot.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace tarnivel {
namespace {

using testing::firstDifference;

struct RestRow {
    Rest row;
    const char* caption;
    std::int32_t price;
    std::int32_t strength;
    const char* label;
};

const RestRow restRows[] = {
    {Rest::Small, "20 $", 20, 2, "+2 силы"},
    {Rest::Medium, "50 $", 50, 5, "+5 силы"},
    {Rest::Large, "150 $", 150, 15, "+15 силы"},
};

void PrintTo(const RestRow& row, std::ostream* out) { *out << row.caption; }

class RestOfferRow : public ::testing::TestWithParam<RestRow> {
protected:
    void SetUp() override { newGame(state); }
    GameState state;
};

// Each offer has its caption, price, gain and the label beside its button.
TEST_P(RestOfferRow, HasItsCaptionPriceGainAndLabel) {
    const RestOffer& offer = restList.at(static_cast<std::size_t>(GetParam().row));
    EXPECT_EQ(offer.caption, GetParam().caption);
    EXPECT_EQ(offer.price, GetParam().price);
    EXPECT_EQ(offer.strength, GetParam().strength);
    EXPECT_EQ(offer.label, GetParam().label);
}

// Exactly the price buys the gain and leaves 0 dollars, logging nothing; a dollar less
// changes nothing. A negative strength is raised like any other.
TEST_P(RestOfferRow, ExactPriceBuysAndOneDollarLessDoesNothing) {
    const RestRow& row = GetParam();
    state.power = -3;
    state.money = row.price - 1;
    const GameState before = state;
    buyRest(state, row.row);
    EXPECT_EQ(firstDifference(state, before), "");

    state.money = row.price;
    buyRest(state, row.row);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.power, -3 + row.strength);
    EXPECT_EQ(state.log.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Offers, RestOfferRow, ::testing::ValuesIn(restRows),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// Ten presses of "150 $" with 1500 dollars add 150 strength; an eleventh does nothing.
TEST(Entertainment, TenLargeRestsWithFifteenHundredAddOneHundredFifty) {
    GameState state;
    newGame(state);
    state.money = 1500;
    for (int press = 0; press < 11; ++press) buyRest(state, Rest::Large);
    EXPECT_EQ(state.power, 50 + 150);
    EXPECT_EQ(state.money, 0);
}

// Strength has no limit of its own but stops at the 32-bit bound.
TEST(Entertainment, StrengthSaturatesAtTheBound) {
    GameState state;
    newGame(state);
    state.power = std::numeric_limits<std::int32_t>::max() - 1;
    state.money = 150;
    buyRest(state, Rest::Large);
    EXPECT_EQ(state.power, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(state.money, 0);
}

}  // namespace
}  // namespace tarnivel
