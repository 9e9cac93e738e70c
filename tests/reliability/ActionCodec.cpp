// Decoding and encoding action bytes.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionCodec.h"

#include "game/Clock.h"

#include <algorithm>

namespace tarnivel::reliability {
namespace {

constexpr int shortTicks = 240;   // values 0..239 are 1..240 ticks, 240..255 are 1..16 days

// Modulo brings any byte into range for its kind, so no input is rejected and several bytes can
// mean the same value: job bytes 0, 12 and 24 all give job 1. For ticks, byte 239 gives 240 ticks
// and byte 242 gives 3 days.
int decodeValue(Kind kind, std::uint8_t byte) {
    switch (kind) {
    case Kind::Ticks: return byte < shortTicks ? byte + 1 : (byte - shortTicks + 1) * ticksPerDay;
    case Kind::Job: return byte % 12 + 1;
    case Kind::Equipment: return byte % 4;
    case Kind::Rest: return byte % 3;
    case Kind::Slider: return byte % 50 + 1;
    default: return 0;
    }
}

// Takes whole days first, then the remainder in parts of up to 240 ticks. 70 days and 200 ticks
// become four pairs of 16 days, one of 6 days and one of 200 ticks. A count of zero or less writes
// nothing.
void encodeTicks(int count, std::vector<std::uint8_t>& bytes) {
    const auto ticks = static_cast<std::uint8_t>(Kind::Ticks);
    while (count > 0) {
        if (count >= ticksPerDay) {
            // At most 16 days go into a pair, which keeps the value byte at 255 or below.
            const int days = std::min(count / ticksPerDay, 256 - shortTicks);
            bytes.insert(bytes.end(), {ticks, static_cast<std::uint8_t>(shortTicks + days - 1)});
            count -= days * ticksPerDay;
        } else {
            const int part = std::min(count, shortTicks);
            bytes.insert(bytes.end(), {ticks, static_cast<std::uint8_t>(part - 1)});
            count -= part;
        }
    }
}

}  // namespace

std::vector<Action> decodeActions(const std::uint8_t* data, std::size_t size) {
    std::vector<Action> actions;
    actions.reserve(size / 2);
    // Testing i + 1 rather than size - 1 also keeps an empty input out of the loop, as size is
    // unsigned.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto kind = static_cast<Kind>(data[i] % kindCount);
        actions.push_back({kind, decodeValue(kind, data[i + 1])});
    }
    return actions;
}

std::vector<std::uint8_t> encodeActions(const std::vector<Action>& actions) {
    std::vector<std::uint8_t> bytes;
    for (const Action& action : actions) {
        if (action.kind == Kind::Ticks) {
            encodeTicks(action.value, bytes);
            continue;
        }
        int value = 0;
        switch (action.kind) {
        case Kind::Job: value = action.value - 1; break;
        case Kind::Equipment:
        case Kind::Rest: value = action.value; break;
        case Kind::Slider: value = action.value - 1; break;
        default: break;
        }
        // The value must already be in its kind's range: job 13 would be written as 12 and decode
        // as job 1.
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(action.kind), static_cast<std::uint8_t>(value)});
    }
    return bytes;
}

}  // namespace tarnivel::reliability
