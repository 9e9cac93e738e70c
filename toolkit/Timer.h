// The one timer class: a window timer whose events keep coming inside every nested loop,
// the loops its own handler opens included.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ClockPace.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace tarnivel::toolkit {

class Timer : public QObject {
public:
    // A desktop window timer asked for 1 ms commonly grants about 16 ms; every timer runs at
    // that granted period, whatever its owner would ask for.
    static constexpr int grantedPeriodMs = 16;

    Timer(QObject* owner, std::function<void()> onTimer);
    ~Timer() override;

    // Enabling an enabled timer, or disabling a disabled one, changes nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Delivers one event now, exactly as the clock would: guarded, and with the clock carried
    // on inside the loops the handler opens.
    void fire();

    // Tests drive every timer by hand with fire(): no real clock runs while this is on.
    static void setManual(bool manual);

    // Where the system may wake the clock late (a browser's hidden tab), each waking delivers
    // every tick due since, two minutes' worth at most (ClockPace.h); elsewhere one tick a waking.
    // The system decides (platform/LateTicks.h); tests may choose, and read the time from their own
    // clock (milliseconds; null for the steady clock).
    static void setMakesUpLateTicks(bool makesUp);
    static void setClock(std::function<std::int64_t()> nowMs);
    static constexpr std::int64_t mostOwedTicks = 2 * 60 * 1000 / grantedPeriodMs;

    // How many periods pass between two wakings of the clock: 1 on a desktop; where ticks are
    // made up, more may pass, each waking then delivering the ticks due. Tests may choose.
    static void setWakePeriods(int periods);

    // How often the system has woken the clock so far. All the enabled timers share each waking,
    // so two timers cost the system what one does.
    static std::int64_t wakings();

    // How deep the handler is nested inside itself right now (0 when idle).
    int depth() const { return depth_; }

private:
    friend struct Wakings;

    // One tick of this timer, at the nesting level of the handlers running now.
    void deliver();

    std::function<void()> onTimer_;
    int depth_ = 0;
    bool enabled_ = false;
    Pace pace_{grantedPeriodMs, mostOwedTicks};
};

}  // namespace tarnivel::toolkit
