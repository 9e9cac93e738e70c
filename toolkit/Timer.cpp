// Timer: a relay of Qt timers, one per nesting depth of the handler.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Timer.h"

#include "toolkit/Guard.h"

#include "platform/LateTicks.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tarnivel::toolkit {
namespace {
bool manualClock = false;
bool makesUpLateTicks = platform::timersMakeUpLateTicks();
std::function<std::int64_t()> testClock;

std::int64_t nowMs() {
    if (testClock) return testClock();
    static QElapsedTimer steady = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return steady.elapsed();
}
}  // namespace

Timer::Timer(QObject* owner, std::function<void()> onTimer)
    : QObject(owner), onTimer_(std::move(onTimer)) {}

Timer::~Timer() = default;

void Timer::setManual(bool manual) { manualClock = manual; }

void Timer::setMakesUpLateTicks(bool makesUp) { makesUpLateTicks = makesUp; }

void Timer::setClock(std::function<std::int64_t()> clock) { testClock = std::move(clock); }

QTimer* Timer::relay(std::size_t depth) {
    while (relays_.size() <= depth) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);   // a coarse timer drifts by up to 5 %
        timer->setInterval(grantedPeriodMs);
        const std::size_t level = relays_.size();
        connect(timer.get(), &QTimer::timeout, this, [this, level] { woken(level); });
        relays_.push_back(std::move(timer));
    }
    return relays_[depth].get();
}

void Timer::startClock() {
    if (manualClock) return;
    pace_.start(nowMs());
    // The relay of the loops the running handler opens, relay 0 when idle. The relays of the
    // handlers running now start again as each handler returns (deliver): started now, Qt
    // would deliver their events inside the loops those handlers opened.
    relay(depth_)->start();
}

void Timer::setEnabled(bool enabled) {
    const bool wasEnabled = enabled_;
    enabled_ = enabled;
    if (!enabled) {
        for (auto& timer : relays_) timer->stop();
    } else if (depth_ == 0 || !wasEnabled) {
        // Enabled while already enabled inside the handler: the relays run on as they are.
        startClock();
    }
}

void Timer::fire() { deliver(depth_); }

void Timer::woken(std::size_t depth) {
    if (!makesUpLateTicks) {
        deliver(depth);
        return;
    }
    // What is due is asked afresh after each tick: a tick's handler may open a loop inside
    // which the next relay has delivered the ticks that came due meanwhile.
    while (enabled_ && pace_.takeDue(nowMs())) deliver(depth);
}

void Timer::deliver(std::size_t depth) {
    if (!enabled_) return;
    const std::size_t outer = depth_;
    depth_ = depth + 1;
    if (!manualClock) relay(depth + 1)->start();
    runGuarded(onTimer_);
    // Only loops opened by this handler could see the relay; they have all ended now.
    if (depth + 1 < relays_.size()) relays_[depth + 1]->stop();
    depth_ = outer;
    // Stopped and enabled again while the handler ran: this depth's relay goes on as before.
    if (enabled_ && !manualClock && depth < relays_.size() && !relays_[depth]->isActive()) relays_[depth]->start();
}

}  // namespace tarnivel::toolkit
