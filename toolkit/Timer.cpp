// Timer: every timer's events come from one set of shared relays, a Qt timer per nesting level
// of the timers' handlers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Timer.h"

#include "toolkit/Guard.h"

#include "platform/LateTicks.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace tarnivel::toolkit {
namespace {
bool manualClock = false;
bool makesUpLateTicks = platform::timersMakeUpLateTicks();
int wakePeriods = platform::timerWakePeriods();
std::function<std::int64_t()> testClock;
std::int64_t wakingCount = 0;
int timersAlive = 0;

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

// The relays all timers share, so that however many timers run, the system wakes the program
// once a waking period. Qt holds back a timer's event while that timer's own handler runs: the
// wakings of level L come from relays[L], and while a handler it delivered runs, relays[L + 1]
// carries the clock inside whatever loop that handler opens. Only the relay of the current
// level runs; the outer ones are held back by Qt meanwhile and go on as their handlers return.
// A relay stopped and started again inside its own handler would not be held back, which is
// why only the current level's relay is ever started.
struct Wakings {
    std::vector<Timer*> enabled;   // in the order they were enabled
    std::vector<std::unique_ptr<QTimer>> relays;
    std::size_t level = 0;         // how many wakings' handlers are running now

    bool isEnabled(const Timer* timer) const {
        return std::find(enabled.begin(), enabled.end(), timer) != enabled.end();
    }

    QTimer* relay(std::size_t at) {
        while (relays.size() <= at) {
            auto timer = std::make_unique<QTimer>();
            timer->setTimerType(Qt::PreciseTimer);   // a coarse timer drifts by up to 5 %
            timer->setInterval(Timer::grantedPeriodMs * wakePeriods);
            const std::size_t which = relays.size();
            QObject::connect(timer.get(), &QTimer::timeout, [this, which] { woken(which); });
            relays.push_back(std::move(timer));
        }
        return relays[at].get();
    }

    void startClock() {
        if (!manualClock && !relay(level)->isActive()) relay(level)->start();
    }

    void stopClock() {
        for (auto& timer : relays) timer->stop();
    }

    // Runs deliver one level deeper, with that level's relay carrying the clock inside the
    // loops it opens.
    template <typename Deliver>
    void atNextLevel(std::size_t at, const Deliver& deliver) {
        const std::size_t outer = level;
        level = at + 1;
        if (!enabled.empty()) startClock();
        deliver();
        // Only loops opened by deliver could see the relay; they have all ended now.
        if (level < relays.size()) relays[level]->stop();
        level = outer;
        // Stopped and enabled again meanwhile: this level's relay goes on as before.
        if (!enabled.empty()) startClock();
    }

    void woken(std::size_t at) {
        ++wakingCount;
        atNextLevel(at, [this] {
            // A handler may enable, disable or destroy timers: each is looked up before its turn.
            const std::vector<Timer*> timers = enabled;
            for (Timer* timer : timers) {
                if (!makesUpLateTicks) {
                    if (isEnabled(timer)) timer->deliver();
                    continue;
                }
                // What is due is asked afresh after each tick: a tick's handler may open a loop
                // inside which the next relay has delivered the ticks that came due meanwhile.
                while (isEnabled(timer) && timer->pace_.takeDue(nowMs())) timer->deliver();
            }
        });
    }
};

namespace {
Wakings& wakingsOfAll() {
    static auto* const all = new Wakings;   // never destroyed: its relays go with the last timer
    return *all;
}
}  // namespace

Timer::Timer(QObject* owner, std::function<void()> onTimer)
    : QObject(owner), onTimer_(std::move(onTimer)) {
    ++timersAlive;
}

Timer::~Timer() {
    setEnabled(false);
    Wakings& all = wakingsOfAll();
    // The relays are Qt objects: they go while the application still runs, with the last timer.
    if (--timersAlive == 0 && all.level == 0) all.relays.clear();
}

void Timer::setManual(bool manual) { manualClock = manual; }

void Timer::setMakesUpLateTicks(bool makesUp) { makesUpLateTicks = makesUp; }

void Timer::setClock(std::function<std::int64_t()> clock) { testClock = std::move(clock); }

void Timer::setWakePeriods(int periods) {
    wakePeriods = std::max(periods, 1);
    for (auto& relay : wakingsOfAll().relays) relay->setInterval(grantedPeriodMs * wakePeriods);
}

std::int64_t Timer::wakings() { return wakingCount; }

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Wakings& all = wakingsOfAll();
    if (enabled) {
        pace_.start(nowMs());
        all.enabled.push_back(this);
        all.startClock();
    } else {
        std::erase(all.enabled, this);
        if (all.enabled.empty()) all.stopClock();
    }
}

void Timer::fire() {
    if (!enabled_) return;
    Wakings& all = wakingsOfAll();
    all.atNextLevel(all.level, [this] { deliver(); });
}

void Timer::deliver() {
    ++depth_;
    runGuarded(onTimer_);
    --depth_;
}

}  // namespace tarnivel::toolkit
