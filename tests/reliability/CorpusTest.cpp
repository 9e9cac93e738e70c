// The fuzzer's corpus, replayed in every build.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Each file keeps every rule, and between them the files still reach a death, a box stacked on
// a box, a lottery win and a job above the first.
#include "ActionCodec.h"
#include "ModelPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarnivel::reliability {
namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(CorpusTest, EveryFileKeepsTheRulesAndTheCorpusReachesTheHardParts) {
    PlayFigures reached;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNIVEL_CORPUS_DIR)) {
        const std::vector<std::uint8_t> bytes = readBytes(entry.path());
        const std::vector<Action> actions = decodeActions(bytes.data(), bytes.size());
        ModelPlayer player;
        player.tickLimit = fuzzTickLimit;
        ListSource source(actions);
        const std::optional<Failure> failure = player.play(source);
        EXPECT_FALSE(failure) << entry.path().filename() << ": " << failure->rule;
        const PlayFigures& f = player.figures();
        reached.deathBoxes += f.deathBoxes;
        reached.lotteryWins += f.lotteryWins;
        reached.deepestBox = std::max(reached.deepestBox, f.deepestBox);
        reached.highestRating = std::max(reached.highestRating, f.highestRating);
        ++files;
    }
    EXPECT_GE(files, 4);
    EXPECT_GE(reached.deathBoxes, 1u);
    EXPECT_GE(reached.deepestBox, 2);
    EXPECT_GE(reached.lotteryWins, 1u);
    EXPECT_GE(reached.highestRating, 2);
}

// Every list survives the trip through bytes, long tick counts split into whole days.
TEST(CorpusTest, ActionsSurviveEncoding) {
    const std::vector<Action> actions{{Kind::Ticks, 1},    {Kind::Ticks, 240},   {Kind::OpenWork},
                                      {Kind::Job, 12},     {Kind::Equipment, 3}, {Kind::Rest, 2},
                                      {Kind::Slider, 50},  {Kind::Slider, 1},    {Kind::Close},
                                      {Kind::Ticks, 999 * 16}};
    const std::vector<std::uint8_t> bytes = encodeActions(actions);
    EXPECT_EQ(decodeActions(bytes.data(), bytes.size()), actions);

    const std::vector<std::uint8_t> split = encodeActions({{Kind::Ticks, 999 * 70 + 200}});
    const std::vector<Action> parts = decodeActions(split.data(), split.size());
    int total = 0;
    for (const Action& part : parts) total += part.value;
    EXPECT_EQ(total, 999 * 70 + 200);
}

}  // namespace
}  // namespace tarnivel::reliability
