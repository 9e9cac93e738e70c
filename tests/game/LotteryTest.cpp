// The lottery: the fixed draws, the guess arrows, opening the dialog and paying out a draw.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Lottery.h"

#include "game/Clock.h"
#include "game/JobLadder.h"

#include "FakeHost.h"
#include "StateSnapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tarnivel {
namespace {

using testing::FakeHost;
using testing::firstDifference;

const std::string winText = "Вы выиграли";
std::string drawnText(int number) { return "Выпавшее число  - " + std::to_string(number); }

// Every run draws the same numbers, starting from a seed of 0, and never leaves 0 to 8.
TEST(Lottery, DrawsTheSameSequenceEveryRunWithinZeroToEight) {
    Lottery lottery;
    std::vector<std::int32_t> first;
    for (int i = 0; i < 12; ++i) first.push_back(nextDraw(lottery));
    EXPECT_EQ(first, (std::vector<std::int32_t>{0, 0, 7, 1, 2, 6, 2, 1, 3, 3, 0, 4}));

    std::array<int, 9> seen{};
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t draw = nextDraw(lottery);
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 8);
        ++seen[static_cast<std::size_t>(draw)];
    }
    for (int count : seen) EXPECT_GT(count, 1500);
}

// The arrows move the guess by one within 0 to 10 and do nothing at the bounds; opening the
// dialog sets it to 1 and leaves the stake alone.
TEST(Lottery, ArrowsKeepTheGuessWithinZeroToTen) {
    const struct { std::int32_t from; bool up; std::int32_t to; } cases[] = {
        {0, false, 0}, {1, false, 0}, {5, false, 4},
        {10, true, 10}, {9, true, 10}, {5, true, 6}};
    for (const auto& c : cases) {
        Lottery lottery{c.from, 17, 3, 99};
        c.up ? raiseGuess(lottery) : lowerGuess(lottery);
        EXPECT_EQ(lottery.guess, c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(lottery.stake, 17);
        EXPECT_EQ(lottery.randSeed, 99u);
    }

    Lottery lottery{7, 17, 3, 99};
    activateLottery(lottery);
    EXPECT_EQ(lottery.guess, 1);
    EXPECT_EQ(lottery.stake, 17);
    EXPECT_EQ(lottery.drawn, 3);
    refreshStake(lottery, 42);
    EXPECT_EQ(lottery.stake, 42);
}

// The dialog opens only with 50 dollars or more, and opening it changes no state.
TEST(Lottery, OpensOnlyWithFiftyDollars) {
    for (const auto& [money, opens] : {std::pair{49, false}, std::pair{50, true}, std::pair{0, false}}) {
        GameState state;
        newGame(state);
        state.money = money;
        const GameState before = state;
        FakeHost host;
        openLottery(state, host);
        EXPECT_EQ(host.calls, opens ? std::vector<std::string>{"open Lotto"} : std::vector<std::string>{})
            << money;
        EXPECT_EQ(firstDifference(state, before), "");
    }
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        newGame(state);
        activateLottery(lottery);
        refreshStake(lottery, 50);
        host.whileShown = [this](std::string_view, int) { moneyInBoxes.push_back(state.money); };
    }

    GameState state;
    Lottery lottery;
    FakeHost host;
    std::vector<std::int32_t> moneyInBoxes;
};

// A hit on the first draw (0) with stake 50 adds 1800 before "Вы выиграли", shows the drawn
// number, then takes the stake and closes the dialog: 1750 richer in all.
TEST_F(DrawTest, HitAddsThePrizeBeforeTheBoxesAndTakesTheStakeAfter) {
    state.money = 100;
    lowerGuess(lottery);
    drawLottery(state, lottery, host);
    EXPECT_EQ(lottery.drawn, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"message " + winText, "message " + drawnText(0),
                                                    "close Lotto"}));
    EXPECT_EQ(moneyInBoxes, (std::vector<std::int32_t>{1900, 1900}));
    EXPECT_EQ(state.money, 1850);
    EXPECT_EQ(state.log.text(), "");
}

// A miss shows only the drawn number and takes the stake: 50 dollars staked in full leave 0.
TEST_F(DrawTest, MissTakesTheStakeAfterTheOneBox) {
    state.money = 50;
    drawLottery(state, lottery, host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"message " + drawnText(0), "close Lotto"}));
    EXPECT_EQ(moneyInBoxes, std::vector<std::int32_t>{50});
    EXPECT_EQ(state.money, 0);
}

// Each draw shows its own number; 9 and 10 can be chosen but never win.
TEST_F(DrawTest, EachDrawShowsItsNumberAndNineOrTenNeverWin) {
    const std::vector<int> expected{0, 0, 7, 1, 2, 6, 2, 1, 3, 3, 0, 4};
    for (std::int32_t guess : {9, 10}) {
        for (int draw = 0; draw < 100; ++draw) {
            host = FakeHost{};
            lottery.guess = guess;
            state.money = 1000;
            drawLottery(state, lottery, host);
            ASSERT_EQ(host.messages.size(), 1u);
            if (guess == 9 && draw < 12) {
                EXPECT_EQ(host.messages[0], drawnText(expected[static_cast<std::size_t>(draw)]));
            }
            EXPECT_EQ(state.money, 950);
        }
    }
}

// A prize near the 32-bit bound stops at it, and the stake is still taken afterwards.
TEST_F(DrawTest, PrizeNearTheBoundSaturates) {
    state.money = std::numeric_limits<std::int32_t>::max() - 1000;
    lottery.guess = 0;
    drawLottery(state, lottery, host);
    EXPECT_EQ(moneyInBoxes, (std::vector<std::int32_t>{2147483647, 2147483647}));
    EXPECT_EQ(state.money, 2147483647 - 50);
}

struct PaydayInBox { const char* name; std::int32_t guess; std::size_t box; std::int32_t gain; };

void PrintTo(const PaydayInBox& c, std::ostream* out) { *out << c.name; }

class DrawWithClock : public DrawTest, public ::testing::WithParamInterface<PaydayInBox> {};

// Ticks run while the lottery's boxes are open; money paid by a payday inside a box stays,
// because the stake is taken from the money as it is after the boxes.
TEST_P(DrawWithClock, PaydayInsideABoxIsKept) {
    const PaydayInBox& c = GetParam();
    FakeHost jobDialog;
    chooseJob(state, jobDialog, 12);   // 1000 a day
    state.money = 100;
    state.dayBar = paydayPosition - 1;
    lottery.guess = c.guess;
    std::size_t boxes = 0;
    host.whileShown = [&](std::string_view, int) {
        if (boxes++ == c.box) tick(state, host);
    };
    drawLottery(state, lottery, host);
    EXPECT_EQ(boxes, c.guess == 0 ? 2u : 1u);
    EXPECT_EQ(state.dayBar, paydayPosition);
    EXPECT_EQ(state.money, 100 + c.gain + 1000 - 50);
    EXPECT_EQ(host.calls.back(), "close Lotto");
}

INSTANTIATE_TEST_SUITE_P(Boxes, DrawWithClock,
                         ::testing::Values(PaydayInBox{"WinBox", 0, 0, 1800},
                                           PaydayInBox{"DrawnBoxAfterWin", 0, 1, 1800},
                                           PaydayInBox{"DrawnBoxAfterMiss", 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnivel
