// Timer: a relay of Qt timers, one per nesting depth of the handler.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Timer.h"

#include "toolkit/Guard.h"

#include <QTimer>

namespace tarnivel::toolkit {
namespace {
bool manualClock = false;
}

Timer::Timer(QObject* owner, std::function<void()> onTimer)
    : QObject(owner), onTimer_(std::move(onTimer)) {}

Timer::~Timer() = default;

void Timer::setManual(bool manual) { manualClock = manual; }

QTimer* Timer::relay(std::size_t depth) {
    while (relays_.size() <= depth) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);   // a coarse timer drifts by up to 5 %
        timer->setInterval(grantedPeriodMs);
        const std::size_t level = relays_.size();
        connect(timer.get(), &QTimer::timeout, this, [this, level] { deliver(level); });
        relays_.push_back(std::move(timer));
    }
    return relays_[depth].get();
}

void Timer::startIdleClock() {
    if (enabled_ && !manualClock && depth_ == 0) relay(0)->start();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        startIdleClock();
    } else {
        for (auto& timer : relays_) timer->stop();
    }
}

void Timer::fire() { deliver(depth_); }

void Timer::deliver(std::size_t depth) {
    if (!enabled_) return;
    const std::size_t outer = depth_;
    depth_ = depth + 1;
    if (!manualClock) relay(depth + 1)->start();
    runGuarded(onTimer_);
    // Only loops opened by this handler could see the relay; they have all ended now.
    if (depth + 1 < relays_.size()) relays_[depth + 1]->stop();
    depth_ = outer;
}

}  // namespace tarnivel::toolkit
