// Which of a clock's ticks are due by the time it is woken, where the system may wake it late.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tarnivel::toolkit {

// A clock that keeps the time it was asked for even when it is woken late: a browser wakes the
// timers of a hidden tab about once a second, after a while once a minute. Each waking delivers
// every tick that has come due since, one at a time, so that game time keeps to the wall
// clock; what a very long gap would owe (a machine asleep, a tab frozen) beyond mostOwed ticks
// is forgiven rather than delivered in one long burst.
class Pace {
public:
    Pace(std::int64_t periodMs, std::int64_t mostOwed) : periodMs_(periodMs), mostOwed_(mostOwed) {}

    // The clock starts: its first tick is due a period after nowMs.
    void start(std::int64_t nowMs) { dueMs_ = nowMs + periodMs_; }

    // Whether a tick is due at nowMs; if it is, it counts as delivered. A waking a little early
    // (under half a period) still takes the tick it came for.
    bool takeDue(std::int64_t nowMs) {
        if (nowMs - dueMs_ > (mostOwed_ - 1) * periodMs_) dueMs_ = nowMs - (mostOwed_ - 1) * periodMs_;
        if (nowMs < dueMs_ - periodMs_ / 2) return false;
        dueMs_ += periodMs_;
        return true;
    }

private:
    std::int64_t periodMs_;
    std::int64_t mostOwed_;
    std::int64_t dueMs_ = 0;
};

}  // namespace tarnivel::toolkit
