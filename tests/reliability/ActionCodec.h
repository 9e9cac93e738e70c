// Action lists as bytes, for the fuzzer and its corpus: two bytes an action, kind then value.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelPlayer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnivel::reliability {

// The first byte picks the kind (modulo the number of kinds). The second is the value: for
// ticks 1 to 240, or a whole number of days (999 ticks) from 1 to 16; a level 1 to 12, a row,
// a slider position 1 to 50; ignored for the other kinds. A lone last byte is dropped.
std::vector<Action> decodeActions(const std::uint8_t* data, std::size_t size);

// The fuzzer stops an input's play after this many ticks, a hundred game days, enough to die of
// a job twice over, so that it tries many inputs a second; its corpus is replayed the same way.
inline constexpr std::uint64_t fuzzTickLimit = 100'000;

// The bytes that decode to the list; tick counts that have no byte of their own are split.
std::vector<std::uint8_t> encodeActions(const std::vector<Action>& actions);

}  // namespace tarnivel::reliability
