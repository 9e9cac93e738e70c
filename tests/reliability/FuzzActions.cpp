// The fuzz target: bytes decoded into a player's actions and played over the rules.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every invariant is checked; a broken rule prints the game's actions and stops the fuzzer.
#include "ActionCodec.h"
#include "ModelPlayer.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnivel::reliability;
    const std::vector<Action> actions = decodeActions(data, size);
    ModelPlayer player;
    player.tickLimit = fuzzTickLimit;
    ListSource source(actions);
    if (const std::optional<Failure> failure = player.play(source)) {
        std::fprintf(stderr, "broken rule: %s\nafter action %zu of the game: %s\n", failure->rule.c_str(),
                     failure->actionIndex, describe(player.gameActions()).c_str());
        std::abort();
    }
    return 0;
}
