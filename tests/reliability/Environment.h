// How long a reliability run lasts and which seed it plays, from the environment.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>

namespace tarnivel::reliability {

// The decimal number the variable holds, or fallback where it is unset or empty.
inline std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace tarnivel::reliability
