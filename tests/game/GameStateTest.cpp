// The event log and the new-game reset.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameState.h"

#include "game/Equipment.h"

#include <gtest/gtest.h>

namespace tarnivel {
namespace {

// Messages follow each other with nothing in between, trailing blanks included.
TEST(EventLog, AppendsBackToBackWithNothingBetween) {
    EventLog log;
    log.append("Приобретен свич на 8 человек !!!  ");
    EXPECT_EQ(log.text(), "Приобретен свич на 8 человек !!!  ");
    log.append("К вам подключился новый Клиент !!!!!!  ");
    EXPECT_EQ(log.text(), "Приобретен свич на 8 человек !!!  К вам подключился новый Клиент !!!!!!  ");
    log.clear();
    EXPECT_EQ(log.text(), "");
    log.clear();
    EXPECT_EQ(log.text(), "");
}

// The rating bar's hint has no trailing blank, so whatever comes next is glued to its "!!!",
// and every press appends it once more.
TEST(EventLog, RatingHintIsAppendedOncePerPressWithNoTrailingBlank) {
    const std::string hint = "Чем больше рейтинг, тем больше возможностей найти хорошую рабрту !!!";
    GameState state;
    appendRatingHint(state);
    EXPECT_EQ(state.log.text(), hint);

    state.log.append("К вам подключился новый Клиент !!!!!!  ");
    EXPECT_EQ(state.log.text(), hint + "К вам подключился новый Клиент !!!!!!  ");

    GameState pressedThrice;
    for (int press = 0; press < 3; ++press) appendRatingHint(pressedThrice);
    EXPECT_EQ(pressedThrice.log.text(), hint + hint + hint);
}

// Before any game the counters are 0, the labels show "?", and only the first job is open.
TEST(GameStateTest, StartsWithZeroCountersAndUnknownLabels) {
    const GameState state;
    for (std::int32_t counter : {state.day, state.money, state.salary, state.clients, state.fee,
                                 state.switches, state.power, state.rating, state.capacity}) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_EQ(state.dayBar, 0);
    EXPECT_TRUE(state.dayBarEnabled);
    EXPECT_EQ(state.ratingBar, 1);
    for (const std::string* label : {&state.shown.Label1, &state.shown.money1, &state.shown.zar1,
                                     &state.shown.client1, &state.shown.abo1, &state.shown.sv1,
                                     &state.shown.power1, &state.shown.re1, &state.shown.max1}) {
        EXPECT_EQ(*label, "?");
    }
    EXPECT_FALSE(state.powerRed);
    EXPECT_TRUE(state.jobEnabled[0]);
    for (std::size_t level = 2; level <= 12; ++level) EXPECT_FALSE(state.jobEnabled[level - 1]) << level;
    EXPECT_EQ(state.playerName, "Name");
    EXPECT_EQ(state.log.text(), "");
}

// A new game resets the economy and the log, and leaves rating, capacity and the window's
// controls as they were.
TEST(GameStateTest, NewGameResetsTheEconomyAndLeavesTheControlsAlone) {
    GameState state;
    state.day = 5;
    state.money = 777;
    state.salary = 120;
    state.clients = 40;
    state.fee = 120;
    state.switches = 6;
    state.power = -4;
    state.rating = 3;
    state.capacity = 48;
    state.dayBar = 321;
    state.dayBarEnabled = false;
    state.ratingBar = 3;
    state.shown.money1 = "777";
    state.shown.re1 = "3";
    state.powerRed = true;
    state.jobEnabled[2] = true;
    state.playerName = "Вася";
    state.log.append(clientMessage);

    newGame(state);

    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.salary, 0);
    EXPECT_EQ(state.clients, 0);
    EXPECT_EQ(state.fee, 0);
    EXPECT_EQ(state.switches, 1);
    EXPECT_EQ(state.power, 50);
    EXPECT_EQ(state.log.text(), "");

    EXPECT_EQ(state.rating, 3);
    EXPECT_EQ(state.capacity, 48);
    EXPECT_EQ(state.dayBar, 321);
    EXPECT_FALSE(state.dayBarEnabled);
    EXPECT_EQ(state.ratingBar, 3);
    EXPECT_EQ(state.shown.money1, "777");
    EXPECT_EQ(state.shown.re1, "3");
    EXPECT_EQ(state.shown.Label1, "?");
    EXPECT_TRUE(state.powerRed);
    EXPECT_TRUE(state.jobEnabled[2]);
    EXPECT_FALSE(state.jobEnabled[1]);
    EXPECT_EQ(state.playerName, "Вася");
}

}  // namespace
}  // namespace tarnivel
