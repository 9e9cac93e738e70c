// The clock tick: the day bar and week, payday, the labels, the strength colour, rating and jobs.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Clock.h"

#include "game/Equipment.h"
#include "game/JobLadder.h"

#include "FakeHost.h"
#include "StateSnapshot.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tarnivel {
namespace {

using testing::FakeHost;
using testing::firstDifference;

constexpr std::int32_t maxCounter = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t minCounter = std::numeric_limits<std::int32_t>::min();

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { newGame(state); }

    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) tick(state, host);
    }

    // The nine value labels in screen order: day, money, salary, clients, fee, switches,
    // strength, rating, capacity.
    std::vector<std::string> labels() const {
        const ShownTexts& s = state.shown;
        return {s.Label1, s.money1, s.zar1, s.client1, s.abo1, s.sv1, s.power1, s.re1, s.max1};
    }

    std::vector<int> openJobs() const {
        std::vector<int> levels;
        for (int level = 1; level <= 12; ++level) {
            if (state.jobEnabled[static_cast<std::size_t>(level - 1)]) levels.push_back(level);
        }
        return levels;
    }

    GameState state;
    FakeHost host;
};

// Until the first tick the labels show "?" and no subscriber fits, since capacity is still 0.
TEST_F(ClockTest, BeforeTheFirstTickNothingIsShownAndNoSubscriberFits) {
    EXPECT_EQ(labels(), std::vector<std::string>(9, "?"));
    EXPECT_EQ(state.rating, 0);
    EXPECT_EQ(state.capacity, 0);

    GameState before = state;
    connectClient(state);
    EXPECT_EQ(firstDifference(state, before), "");

    state.money = 100;   // even with the cash, there is no room yet
    before = state;
    connectClient(state);
    EXPECT_EQ(firstDifference(state, before), "");

    run(1);
    connectClient(state);
    EXPECT_EQ(state.clients, 1);
    EXPECT_EQ(state.money, 70);
}

// The first tick shows rating and capacity as 0, because both are fixed only after the labels;
// the second shows rating 1 and capacity 8.
TEST_F(ClockTest, FirstTwoTicksShowTheFreshGame) {
    run(1);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "0", "0", "0", "0", "1", "50", "0", "0"}));
    EXPECT_EQ(state.rating, 1);
    EXPECT_EQ(state.capacity, 8);
    EXPECT_EQ(state.ratingBar, 1);
    EXPECT_EQ(state.dayBar, 1);
    EXPECT_FALSE(state.powerRed);
    EXPECT_TRUE(host.calls.empty());

    run(1);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "0", "0", "0", "0", "1", "50", "1", "8"}));
    EXPECT_EQ(state.dayBar, 2);
}

// Payday falls in the tick that brings the bar to 998, one tick before the day changes; the
// labels show the old money and strength in that tick and the new ones in the next.
TEST_F(ClockTest, PaydayFallsOneTickBeforeTheDayChanges) {
    chooseJob(state, host, 1);   // 10 dollars, drains 1
    state.clients = 4;           // 12 dollars of fees
    std::vector<int> paydays, newDays;
    for (int t = 1; t <= 2 * ticksPerDay; ++t) {
        const std::int32_t money = state.money, day = state.day;
        tick(state, host);
        if (state.money != money) paydays.push_back(t);
        if (state.day != day) newDays.push_back(t);
        if (t == 998) {
            EXPECT_EQ(state.dayBar, 998);
            EXPECT_EQ(state.money, 22);
            EXPECT_EQ(state.power, 49);
            EXPECT_EQ(state.shown.money1, "0");
            EXPECT_EQ(state.shown.power1, "50");
            EXPECT_EQ(state.shown.Label1, "1");
        }
        if (t == 999) {
            EXPECT_EQ(state.dayBar, 0);
            EXPECT_EQ(state.shown.money1, "22");
            EXPECT_EQ(state.shown.power1, "49");
            EXPECT_EQ(state.shown.Label1, "2");
        }
    }
    EXPECT_EQ(paydays, (std::vector<int>{998, 1997}));
    EXPECT_EQ(newDays, (std::vector<int>{999, 1998}));
    EXPECT_EQ(state.money, 44);
    EXPECT_EQ(state.power, 48);
}

// The day label runs 1 to 7, shows 8 for exactly one tick when the week ends, then 1 again.
TEST_F(ClockTest, WeekShowsEightForOneTickThenStartsOver) {
    std::vector<std::pair<std::string, int>> runs;   // label text and how many ticks in a row
    for (int t = 1; t <= 8 * ticksPerDay + 5; ++t) {
        tick(state, host);
        if (runs.empty() || runs.back().first != state.shown.Label1) {
            runs.emplace_back(state.shown.Label1, 0);
        }
        ++runs.back().second;
    }
    const std::vector<std::pair<std::string, int>> expected{
        {"1", 998}, {"2", 999}, {"3", 999}, {"4", 999}, {"5", 999}, {"6", 999},
        {"7", 999}, {"8", 1}, {"1", 998}, {"2", 6}};
    EXPECT_EQ(runs, expected);
}

struct PaydayCase {
    const char* name;
    std::vector<int> jobsTaken;   // in order; the last one counts
    std::int32_t clients;
    std::int32_t moneyGained;
    std::int32_t strengthLost;
};

void PrintTo(const PaydayCase& c, std::ostream* out) { *out << c.name; }

class Payday : public ClockTest, public ::testing::WithParamInterface<PaydayCase> {};

// Payday adds the salary and 3 dollars per subscriber and drains the strength of the job whose
// salary is paid; without a job only the fees come in.
TEST_P(Payday, PaysSalaryAndFeesAndDrainsByTheJobHeld) {
    const PaydayCase& c = GetParam();
    state.switches = 2;
    state.clients = c.clients;
    state.money = 5;
    for (int level : c.jobsTaken) chooseJob(state, host, level);
    run(997);
    EXPECT_EQ(state.money, 5);
    EXPECT_EQ(state.power, 50);
    run(1);
    EXPECT_EQ(state.money, 5 + c.moneyGained);
    EXPECT_EQ(state.power, 50 - c.strengthLost);
    EXPECT_EQ(state.fee, 3 * c.clients);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, Payday,
    ::testing::Values(PaydayCase{"NoJobNoClients", {}, 0, 0, 0},
                      PaydayCase{"NoJobSevenClients", {}, 7, 21, 0},
                      PaydayCase{"Killer", {1}, 4, 22, 1},
                      PaydayCase{"Typist", {2}, 0, 30, 2},
                      PaydayCase{"Wholesaler", {5}, 1, 73, 5},
                      PaydayCase{"TopJob", {12}, 10, 1030, 12},
                      PaydayCase{"DownFromHacker", {7, 1}, 0, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Strength of 12 or less is drawn red, 13 or more is not; the colour is decided at the start
// of the tick, so a payday drain shows in the colour one tick later.
TEST_F(ClockTest, StrengthTurnsRedAtTwelveDecidedBeforeTheDrain) {
    const struct { std::int32_t power; bool red; } cases[] = {
        {13, false}, {12, true}, {1, true}, {0, true}, {-7, true}, {50, false}};
    for (const auto& c : cases) {
        state.power = c.power;
        run(1);
        EXPECT_EQ(state.powerRed, c.red) << c.power;
    }

    chooseJob(state, host, 1);
    state.power = 13;
    state.dayBar = paydayPosition - 1;
    run(1);   // payday: 13 -> 12
    EXPECT_EQ(state.power, 12);
    EXPECT_FALSE(state.powerRed);
    run(1);
    EXPECT_TRUE(state.powerRed);
}

// A job opens when the rating label shows exactly its level: a rating that jumps from 1 to 3
// opens level 3 while level 2 stays closed for good.
TEST_F(ClockTest, JobOpensOnlyForTheRatingTheLabelShowed) {
    run(2);
    ASSERT_EQ(state.shown.re1, "1");
    state.switches = 4;
    state.clients = 30;
    run(1);
    EXPECT_EQ(state.shown.re1, "3");
    EXPECT_EQ(openJobs(), std::vector<int>{1});
    EXPECT_EQ(state.ratingBar, 1);
    run(1);
    EXPECT_EQ(openJobs(), (std::vector<int>{1, 3}));
    EXPECT_EQ(state.ratingBar, 3);
    run(ticksPerDay);
    EXPECT_EQ(openJobs(), (std::vector<int>{1, 3}));
}

// The tick that first sees the 10th subscriber shows rating "2"; the bar and the level-2 job
// follow one tick later.
TEST_F(ClockTest, TenthSubscriberRaisesTheRatingThenTheBarAndJob) {
    state.money = 1000;
    state.switches = 2;
    run(1);
    for (int i = 0; i < 9; ++i) connectClient(state);
    ASSERT_EQ(state.clients, 9);
    run(3);
    EXPECT_EQ(state.shown.re1, "1");
    EXPECT_EQ(openJobs(), std::vector<int>{1});

    connectClient(state);
    run(1);
    EXPECT_EQ(state.shown.re1, "2");
    EXPECT_EQ(state.shown.client1, "10");
    EXPECT_EQ(state.shown.abo1, "30");
    EXPECT_EQ(state.ratingBar, 1);
    EXPECT_EQ(openJobs(), std::vector<int>{1});

    run(1);
    EXPECT_EQ(state.ratingBar, 2);
    EXPECT_EQ(openJobs(), (std::vector<int>{1, 2}));
}

struct RatingCase { std::int32_t clients; std::int32_t rating; };

void PrintTo(const RatingCase& c, std::ostream* out) { *out << c.clients << " subscribers"; }

class RatingFromSubscribers : public ClockTest, public ::testing::WithParamInterface<RatingCase> {};

// Each threshold reached sets the rating; it shows at once, opens its job one tick later and
// stays when subscribers fall below it again.
TEST_P(RatingFromSubscribers, SetsShowsOpensAndKeepsTheRating) {
    const RatingCase& c = GetParam();
    run(2);
    state.clients = c.clients;
    run(1);
    EXPECT_EQ(state.rating, c.rating);
    EXPECT_EQ(state.shown.re1, std::to_string(c.rating));
    run(1);
    EXPECT_EQ(state.ratingBar, c.rating);
    std::vector<int> expectedJobs{1};
    if (c.rating > 1) expectedJobs.push_back(c.rating);
    EXPECT_EQ(openJobs(), expectedJobs);

    state.clients = 0;
    run(2);
    EXPECT_EQ(state.rating, c.rating);
    EXPECT_EQ(state.ratingBar, c.rating);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, RatingFromSubscribers,
    ::testing::Values(RatingCase{9, 1}, RatingCase{10, 2}, RatingCase{29, 2}, RatingCase{30, 3},
                      RatingCase{99, 3}, RatingCase{100, 4}, RatingCase{149, 4},
                      RatingCase{150, 5}, RatingCase{199, 5}, RatingCase{200, 6},
                      RatingCase{299, 6}, RatingCase{300, 7}, RatingCase{499, 7},
                      RatingCase{500, 8}, RatingCase{699, 8}, RatingCase{700, 9},
                      RatingCase{999, 9}, RatingCase{1000, 10}, RatingCase{1499, 10},
                      RatingCase{1500, 11}, RatingCase{2499, 11}, RatingCase{2500, 12},
                      RatingCase{1000000, 12}),
    [](const auto& info) { return "Clients" + std::to_string(info.param.clients); });

// The capacity label lags one tick behind: it shows what the previous tick computed.
TEST_F(ClockTest, CapacityLabelShowsThePreviousTicksCapacity) {
    run(2);
    state.switches = 51;
    run(1);
    EXPECT_EQ(state.capacity, 408);
    EXPECT_EQ(state.shown.max1, "8");
    EXPECT_EQ(state.shown.sv1, "51");
    run(1);
    EXPECT_EQ(state.shown.max1, "408");
}

// Sums and products into a counter stop at the 32-bit bounds instead of wrapping around.
TEST_F(ClockTest, CountersSaturateAtTheBounds) {
    chooseJob(state, host, 12);
    state.clients = 10;
    state.money = maxCounter - 5;
    state.dayBar = paydayPosition - 1;
    run(1);
    EXPECT_EQ(state.money, maxCounter);
    run(1);
    EXPECT_EQ(state.shown.money1, "2147483647");

    state.power = minCounter + 3;
    state.dayBar = paydayPosition - 1;
    run(1);
    EXPECT_EQ(state.money, maxCounter);
    EXPECT_EQ(state.power, minCounter);
    run(1);
    EXPECT_EQ(state.shown.power1, "-2147483648");

    state.clients = maxCounter / 2;
    state.switches = maxCounter / 4;
    run(1);
    EXPECT_EQ(state.fee, maxCounter);
    EXPECT_EQ(state.capacity, maxCounter);
    EXPECT_EQ(state.rating, 12);
}

}  // namespace
}  // namespace tarnivel
