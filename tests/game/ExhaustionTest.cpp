// Dying of exhaustion: the check three ticks after payday, and ticks that run inside its box.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Clock.h"

#include "game/Entertainment.h"
#include "game/JobLadder.h"

#include "FakeHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnivel {
namespace {

using testing::FakeHost;

const std::string deathText = "Ты умер от истощения сил !!!";

// A fresh game with a job that drains 2 a day, one tick before the first payday.
class ExhaustionTest : public ::testing::Test {
protected:
    void SetUp() override {
        newGame(state);
        FakeHost jobDialog;
        chooseJob(state, jobDialog, 2);
        run(paydayPosition - 1);
    }

    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) tick(state, host);
    }

    GameState state;
    FakeHost host;
};

// Strength 1 with a drain of 2 is -1 after payday; the third tick after it shows the death
// message once, with the day bar at 2 and disabled, and asks to close the window after the box.
TEST_F(ExhaustionTest, DiesThreeTicksAfterPaydayWithOneMessage) {
    state.power = 1;
    run(1);
    ASSERT_EQ(state.dayBar, paydayPosition);
    EXPECT_EQ(state.power, -1);
    run(2);
    EXPECT_TRUE(host.calls.empty());
    ASSERT_EQ(state.dayBar, deathCheckPosition);

    int barInBox = -1;
    bool barEnabledInBox = true;
    host.whileShown = [&](std::string_view, int) {
        barInBox = state.dayBar;
        barEnabledInBox = state.dayBarEnabled;
    };
    run(1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"message " + deathText, "closeGameWindow"}));
    EXPECT_EQ(barInBox, 2);
    EXPECT_FALSE(barEnabledInBox);
    EXPECT_EQ(state.dayBar, 3);   // the tick went on after the box
    EXPECT_EQ(state.shown.power1, "-1");

    run(ticksPerDay - 3);         // the rest of the day: no second message
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(state.dayBarEnabled);
}

struct StrengthCase { std::int32_t powerBeforePayday; bool dies; };
void PrintTo(const StrengthCase& c, std::ostream* out) { *out << "strength " << c.powerBeforePayday; }

class StrengthAtPayday : public ExhaustionTest, public ::testing::WithParamInterface<StrengthCase> {};

// A player dies when payday leaves strength at 0 or below, and only then.
TEST_P(StrengthAtPayday, DiesWhenPaydayLeavesNoStrength) {
    state.power = GetParam().powerBeforePayday;
    run(4);
    EXPECT_EQ(host.messages, GetParam().dies ? std::vector<std::string>{deathText}
                                             : std::vector<std::string>{});
    EXPECT_EQ(host.gameWindowCloses, GetParam().dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Strength, StrengthAtPayday,
                         ::testing::Values(StrengthCase{1, true}, StrengthCase{2, true},
                                           StrengthCase{3, false}, StrengthCase{-20, true}));

struct RescueCase { int ticksAfterPayday; std::int32_t powerBeforePayday; bool dies; };
void PrintTo(const RescueCase& c, std::ostream* out) {
    *out << "rest " << c.ticksAfterPayday << " ticks after payday, strength " << c.powerBeforePayday;
}

class Rescue : public ExhaustionTest, public ::testing::WithParamInterface<RescueCase> {};

// Entertainment bought between payday and the check saves the player if it lifts strength
// above 0; lifting it only to 0 does not.
TEST_P(Rescue, RestBeforeTheCheckDecides) {
    const RescueCase& c = GetParam();
    state.power = c.powerBeforePayday;
    state.money = 100;
    run(1 + c.ticksAfterPayday);
    buyRest(state, Rest::Small);   // +2
    run(3 - c.ticksAfterPayday);
    EXPECT_EQ(host.messages.size(), c.dies ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Gaps, Rescue,
                         ::testing::Values(RescueCase{0, 1, false}, RescueCase{1, 1, false},
                                           RescueCase{2, 1, false}, RescueCase{2, 0, true}));

// While the death box is open, the clock runs whole ticks on the same state.
class NestedTicks : public ExhaustionTest, public ::testing::WithParamInterface<int> {
protected:
    // A player at -1 strength with the bar at the check position.
    void SetUp() override {
        ExhaustionTest::SetUp();
        state.power = 1;
        run(3);
        ASSERT_EQ(state.dayBar, deathCheckPosition);
        ASSERT_TRUE(host.calls.empty());
    }

    // The first box stays open for `ticks` ticks; any box opened inside it is dismissed at once.
    void holdFirstBoxFor(int ticks) {
        host.whileShown = [this, ticks](std::string_view, int depth) {
            if (depth == 1) run(ticks);
        };
    }
};

// The nested ticks do not repeat the message, and the outer tick carries on from where they
// left the day bar.
TEST_P(NestedTicks, DoNotRepeatTheMessageAndTheOuterTickCarriesOn) {
    const int inside = GetParam();
    holdFirstBoxFor(inside);
    run(1);
    EXPECT_EQ(host.messages, std::vector<std::string>{deathText});
    EXPECT_EQ(host.gameWindowCloses, 1);
    EXPECT_EQ(state.dayBar, 2 + inside + 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NestedTicks, ::testing::Values(0, 1, 5, 500, 995));

// A payday that falls inside the box is paid once: the outer tick does not pay it again.
TEST_F(NestedTicks, PaydayInsideTheBoxIsPaidOnce) {
    state.money = 0;
    holdFirstBoxFor(paydayPosition - 2);   // the last nested tick brings the bar to 998
    run(1);
    EXPECT_EQ(state.money, 30);
    EXPECT_EQ(state.power, -3);
    EXPECT_EQ(state.dayBar, 0);
    EXPECT_EQ(state.day, 3);
    EXPECT_EQ(host.messages.size(), 1u);
}

// Held open one tick short of a whole day, the box stays alone.
TEST_F(NestedTicks, BoxHeldOpenLessThanADayStaysAlone) {
    holdFirstBoxFor(ticksPerDay - 1);
    run(1);
    EXPECT_EQ(host.messages, std::vector<std::string>{deathText});
}

// Held open a whole day with strength still gone, the check fires again in a nested tick and
// a second box opens inside the first, again with the bar moved to 2.
TEST_F(NestedTicks, BoxHeldOpenAWholeDayOpensASecondBoxInsideIt) {
    int barInSecondBox = -1;
    host.whileShown = [this, &barInSecondBox](std::string_view, int depth) {
        if (depth == 1) run(ticksPerDay);
        if (depth == 2) barInSecondBox = state.dayBar;
    };
    run(1);
    EXPECT_EQ(host.messageDepths, (std::vector<int>{1, 2}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"message " + deathText, "message " + deathText,
                                                    "closeGameWindow", "closeGameWindow"}));
    EXPECT_EQ(barInSecondBox, 2);
    EXPECT_LT(state.power, 0);
}

}  // namespace
}  // namespace tarnivel
