// Random play over the rules: a million presses, tens of millions of ticks, every rule kept.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every invariant is checked after every tick; a failure names the seed and the shortest action
// list that shows it.
#include "Environment.h"
#include "ModelPlayer.h"
#include "RandomPlayer.h"
#include "Shrink.h"

#include "game/Clock.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace tarnivel::reliability {
namespace {

struct Outcome {
    PlayFigures figures;
    std::string report;   // empty when every rule held
};

Outcome playRandomly(std::uint64_t seed, std::uint64_t actions,
                     const std::function<std::string(const GameState&)>& extraRule = {}) {
    ModelPlayer player;
    player.extraRule = extraRule;
    RandomPlayer source(seed, actions);
    const std::optional<Failure> failure = player.play(source);
    if (!failure) return {player.figures(), {}};
    std::vector<Action> game = player.gameActions();
    game.resize(failure->actionIndex + 1);   // nothing after the breaking action was played
    const std::vector<Action> shortest = shrink(
        game, failure->rule, [&](const std::vector<Action>& list) { return replayRules(list, extraRule); });
    return {player.figures(), failureReport(seed, failure->rule, shortest)};
}

// The rules hold through a million random presses: fee, capacity, rating within 1 to 12 and never
// falling, clients within capacity, money never negative, the log exactly the messages of the
// presses that succeeded. The play must also reach what is worth checking: deaths, boxes stacked
// inside boxes, lottery wins and the upper half of the ladder.
TEST(RandomPlayTest, MillionPressesKeepEveryRule) {
    const std::uint64_t seed = fromEnvironment("TARNIVEL_SEED", 20040208);
    const std::uint64_t actions = fromEnvironment("TARNIVEL_RANDOM_ACTIONS", 1'000'000);
    const Outcome outcome = playRandomly(seed, actions);
    const PlayFigures& f = outcome.figures;
    std::cout << "actions " << f.actions << ", ticks " << f.ticks << ", games " << f.games
              << ", death boxes " << f.deathBoxes << ", boxes " << f.boxes << ", deepest box " << f.deepestBox
              << ", lottery wins " << f.lotteryWins << ", highest rating " << f.highestRating
              << ", skipped " << f.skipped << "\n";
    ASSERT_TRUE(outcome.report.empty()) << outcome.report;
    EXPECT_EQ(f.actions, actions);
    EXPECT_EQ(f.skipped, 0u) << "the random player pressed what the windows do not allow";
    if (actions >= 1'000'000) {
        EXPECT_GE(f.ticks, 20'000'000u);
        EXPECT_GE(f.deathBoxes, 100u);
        EXPECT_GE(f.deepestBox, 3);
        EXPECT_GE(f.lotteryWins, 100u);
        EXPECT_EQ(f.highestRating, 12);
    }
}

// A planted fault, a rule that forbids a second subscriber, is found and shrunk to the few
// actions that show it: a job, the paydays for 60 dollars, two subscribers and one more tick.
TEST(RandomPlayTest, PlantedFaultIsShrunkToTheActionsThatShowIt) {
    const auto noSecondClient = [](const GameState& s) {
        return s.clients >= 2 ? "a second subscriber was seen" : std::string();
    };
    const Outcome outcome = playRandomly(7, 100'000, noSecondClient);
    ASSERT_FALSE(outcome.report.empty());
    EXPECT_NE(outcome.report.find("seed 7: a second subscriber was seen"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("TARNIVEL_SEED=7"), std::string::npos) << outcome.report;

    const std::string list = outcome.report.substr(outcome.report.find("): ") + 3);
    EXPECT_EQ(list.substr(0, list.find('\n')),
              "OpenWork, Job 1, Ticks " + std::to_string(5 * ticksPerDay + paydayPosition) +
                  ", Connect, Connect, Ticks 1")
        << outcome.report;
}

// Shrinking keeps the rule that broke: a list that breaks another one is not taken as shorter.
TEST(RandomPlayTest, ShrinkingKeepsTheSameRule) {
    EXPECT_TRUE(sameRule("fee is 33 with 10 clients, not 3 per client", "fee is 3 with 0 clients, not 3 per client"));
    EXPECT_FALSE(sameRule("fee is 33 with 10 clients, not 3 per client", "money is -5"));
    EXPECT_FALSE(sameRule("", ""));

    const std::vector<Action> game{{Kind::Ticks, 5}, {Kind::Connect}, {Kind::Ticks, 7}, {Kind::Clear}};
    int replays = 0;
    const std::vector<Action> shortest = shrink(game, "rule 1", [&](const std::vector<Action>& list) {
        ++replays;
        // Only lists that still hold the Connect break "rule"; the others break another one.
        for (const Action& action : list) {
            if (action.kind == Kind::Connect) return std::string("rule 2");
        }
        return std::string("other rule");
    });
    EXPECT_EQ(shortest, (std::vector<Action>{{Kind::Connect}}));
    EXPECT_LT(replays, 40);
}

}  // namespace
}  // namespace tarnivel::reliability
