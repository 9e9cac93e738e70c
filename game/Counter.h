// Arithmetic on the game's 32-bit counters: it saturates at the bounds instead of wrapping,
// so a rich player's cash stays at 2147483647 rather than turning negative.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace tarnivel {

inline std::int32_t saturate(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : value > high ? high : value);
}

inline std::int32_t addCounter(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t{a} + b);
}

inline std::int32_t subtractCounter(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t{a} - b);
}

inline std::int32_t multiplyCounter(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t{a} * b);
}

}  // namespace tarnivel
