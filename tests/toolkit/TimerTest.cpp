// The timer keeps delivering inside nested loops, the ones its own handler opens included, and
// where its system wakes it late it makes up the ticks due.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MessageBox.h"
#include "toolkit/ClockPace.h"
#include "toolkit/Timer.h"

#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace tarnivel::toolkit {
namespace {

// Qt holds back a timer's event while its handler runs; a box opened by the clock's own
// handler must still see the clock go on. This waits on that condition, not on time.
TEST(TimerTest, TicksGoOnInsideABoxOpenedByItsOwnHandler) {
    Timer::setManual(false);
    int deepest = 0;
    int ticks = 0;
    Timer* clock = nullptr;
    Timer timer(nullptr, [&] {
        ++ticks;
        deepest = std::max(deepest, clock->depth());
        if (clock->depth() == 1 && ticks == 1) MessageBox::show(QStringLiteral("nested"));
    });
    clock = &timer;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, 10000));
    });
    timer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5 && MessageBox::openCount() == 0; }, 10000));
    timer.setEnabled(false);
    MessageBox::setAnswerer({});
    Timer::setManual(true);
    EXPECT_EQ(deepest, 2);
}

// Once a box the handler opened has closed, the clock goes on as before it opened: one event a
// period, at the outer depth. The relay that carried it inside the box stops with the handler;
// left running, it would deliver a second event each period, as if from inside a nested loop.
TEST(TimerTest, AfterTheBoxClosesTheClockTicksAtTheOuterDepthAlone) {
    Timer::setManual(false);
    bool boxOpened = false;
    bool boxClosed = false;
    int ticksInTheBox = 0;
    std::vector<int> depthsAfter;
    Timer* clock = nullptr;
    Timer timer(nullptr, [&] {
        if (boxClosed) {
            depthsAfter.push_back(clock->depth());
        } else if (!boxOpened) {
            boxOpened = true;
            MessageBox::show(QStringLiteral("nested"));
            boxClosed = true;
        } else {
            ++ticksInTheBox;
        }
    });
    clock = &timer;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticksInTheBox >= 3; }, 10000));
    });
    timer.setEnabled(true);
    constexpr std::size_t ticksAfter = 10;
    EXPECT_TRUE(QTest::qWaitFor([&] { return depthsAfter.size() >= ticksAfter; }, 10000));
    timer.setEnabled(false);
    MessageBox::setAnswerer({});
    Timer::setManual(true);
    ASSERT_GE(depthsAfter.size(), ticksAfter);
    depthsAfter.resize(ticksAfter);
    EXPECT_EQ(depthsAfter, std::vector<int>(ticksAfter, 1));
}

// A handler that stops its timer and starts it again, directly or inside a box it opened, leaves
// it ticking: at the outer depth afterwards, and inside the box while it is open.
TEST(TimerTest, StoppedAndStartedAgainInsideItsOwnHandlerItGoesOnTicking) {
    const struct {
        const char* where;
        bool inABox;   // stopped and started inside a box the handler opened, else in the handler
    } cases[] = {{"in its handler", false}, {"in a box its handler opened", true}};
    // All the waits share one deadline: generous for the few periods they take, and short of the
    // case's time limit should the clock stop, so that the case fails by its waits' names.
    const QDeadlineTimer deadline(8000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Timer::setManual(false);
        int ticks = 0;
        int ticksInTheBox = 0;
        Timer* clock = nullptr;
        const auto restart = [&] {
            clock->setEnabled(false);
            clock->setEnabled(true);
        };
        Timer timer(nullptr, [&] {
            if (clock->depth() > 1) {
                ++ticksInTheBox;
                return;
            }
            if (++ticks > 1) return;
            if (c.inABox) {
                MessageBox::show(QStringLiteral("nested"));
            } else {
                restart();
            }
        });
        clock = &timer;
        MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
            restart();
            EXPECT_TRUE(QTest::qWaitFor([&] { return ticksInTheBox >= 3; }, int(deadline.remainingTime())))
                << "waited for 3 ticks inside the box, got " << ticksInTheBox;
        });
        timer.setEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5 && MessageBox::openCount() == 0; },
                                     int(deadline.remainingTime())))
            << "waited for 5 ticks at the outer depth, got " << ticks;
        EXPECT_TRUE(timer.isEnabled());
        timer.setEnabled(false);
        MessageBox::setAnswerer({});
        Timer::setManual(true);
    }
}

// The game runs two timers, the clock and the lottery's refresh: a box the clock's handler opens
// (the death box) must see both go on, the refresh at its own outer depth.
TEST(TimerTest, InsideABoxOneTimersHandlerOpenedEveryTimerGoesOn) {
    Timer::setManual(false);
    int clockTicks = 0;
    int refreshesInTheBox = 0;
    int clockTicksInTheBox = 0;
    bool inTheBox = false;
    std::vector<int> refreshDepths;
    Timer* refresh = nullptr;
    Timer refreshTimer(nullptr, [&] {
        if (!inTheBox) return;
        ++refreshesInTheBox;
        refreshDepths.push_back(refresh->depth());
    });
    Timer clockTimer(nullptr, [&] {
        ++clockTicks;
        if (inTheBox) {
            ++clockTicksInTheBox;
        } else if (clockTicks == 1) {
            inTheBox = true;
            MessageBox::show(QStringLiteral("nested"));
            inTheBox = false;
        }
    });
    refresh = &refreshTimer;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return refreshesInTheBox >= 3 && clockTicksInTheBox >= 3; }, 10000))
            << "waited inside the box for 3 refreshes and 3 ticks, got " << refreshesInTheBox << " and "
            << clockTicksInTheBox;
    });
    refreshTimer.setEnabled(true);
    clockTimer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clockTicks >= 5 && MessageBox::openCount() == 0; }, 10000))
        << "waited for 5 ticks after the box, got " << clockTicks;
    clockTimer.setEnabled(false);
    refreshTimer.setEnabled(false);
    MessageBox::setAnswerer({});
    Timer::setManual(true);
    EXPECT_EQ(refreshDepths, std::vector<int>(refreshDepths.size(), 1));
}

// Two timers enabled at different moments cost the system one waking, not one each: a waking
// delivers every tick due of every enabled timer, however many periods it was asked to wait.
// The time is the test's own: each step moves it on and waits for the ticks due by then.
TEST(TimerTest, AllTimersShareEachWakingAndEachTakesTheTicksDue) {
    Timer::setManual(false);
    Timer::setMakesUpLateTicks(true);
    Timer::setWakePeriods(4);
    std::int64_t now = 0;
    Timer::setClock([&] { return now; });
    int first = 0;
    int second = 0;
    Timer firstTimer(nullptr, [&] { ++first; });
    Timer secondTimer(nullptr, [&] { ++second; });
    firstTimer.setEnabled(true);   // ticks due at 16, 32, 48, ...
    now = 5;
    secondTimer.setEnabled(true);   // ticks due at 21, 37, 53, ...
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const std::int64_t wakingsBefore = Timer::wakings();
        now = 5 + 4 * Timer::grantedPeriodMs * step;
        const int due = 4 * step;
        EXPECT_TRUE(QTest::qWaitFor([&] { return first >= due && second >= due; }, 10000))
            << "waited for " << due << " ticks of each, got " << first << " and " << second;
        EXPECT_EQ(first, due);
        EXPECT_EQ(second, due);
        EXPECT_EQ(Timer::wakings() - wakingsBefore, 1);
    }
    firstTimer.setEnabled(false);
    secondTimer.setEnabled(false);
    Timer::setClock({});
    Timer::setWakePeriods(1);
    Timer::setMakesUpLateTicks(false);
    Timer::setManual(true);
}

// By hand, fire() nests like the real clock: a handler firing again runs one level deeper.
TEST(TimerTest, ManualFireNestsAndAStoppedTimerDeliversNothing) {
    Timer::setManual(true);
    std::vector<int> depths;
    Timer* clock = nullptr;
    Timer timer(nullptr, [&] {
        depths.push_back(clock->depth());
        if (depths.size() == 1) clock->fire();
    });
    clock = &timer;
    timer.fire();
    EXPECT_TRUE(depths.empty());
    timer.setEnabled(true);
    timer.fire();
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(timer.depth(), 0);
}

// When is each tick due: a table of wakings, each with the ticks it must deliver.
TEST(PaceTest, AWakingDeliversTheTicksDueSinceUpToTwoMinutesWorth) {
    constexpr std::int64_t period = Timer::grantedPeriodMs;
    struct Case {
        const char* what;
        std::vector<std::int64_t> wakings;   // ms after the start
        std::vector<int> ticks;              // delivered at each
    };
    const std::vector<Case> cases{
        {"on time, one a period", {16, 32, 48}, {1, 1, 1}},
        {"a little early still takes its tick", {15, 31, 47}, {1, 1, 1}},
        {"woken twice in one period: the second finds none due", {16, 20}, {1, 0}},
        {"a second late: the 63 due by then, to the nearest period", {1000}, {63}},
        {"late, then on time again", {160, 176}, {10, 1}},
        {"a hidden tab's wakings, once a second", {1000, 2000, 3000}, {63, 62, 63}},
        {"a minute: all 3750", {60000}, {3750}},
        {"an hour asleep: two minutes' worth, the rest forgiven, then on time", {3600000, 3600016},
         {int(Timer::mostOwedTicks), 1}},
    };
    for (const Case& c : cases) {
        Pace pace(period, Timer::mostOwedTicks);
        pace.start(0);
        std::vector<int> delivered;
        for (const std::int64_t now : c.wakings) {
            int ticks = 0;
            while (pace.takeDue(now)) ++ticks;
            delivered.push_back(ticks);
        }
        EXPECT_EQ(delivered, c.ticks) << c.what;
    }
}

// A real timer woken late by its system: every tick due comes, one handler at a time, and a box
// opened by one of them sees the ticks due while it is open, which the outer waking, once the
// box has closed, does not deliver a second time. The time is the test's own, so the count is exact.
TEST(TimerTest, WokenLateItMakesUpTheTicksDueEvenAcrossABoxItsHandlerOpened) {
    Timer::setManual(false);
    Timer::setMakesUpLateTicks(true);
    std::int64_t now = 0;
    Timer::setClock([&] { return now; });
    std::vector<int> depths;
    Timer* clock = nullptr;
    Timer timer(nullptr, [&] {
        depths.push_back(clock->depth());
        // The fifth tick opens a box; while it is open, a second more passes.
        if (depths.size() == 5) MessageBox::show(QStringLiteral("nested"));
    });
    clock = &timer;
    // By 1160 ms, 73 ticks are due to the nearest period: 5 before the box, 68 inside it.
    constexpr std::size_t due = 73;
    MessageBox::setAnswerer([&](const QString&, MessageBox::Kind) {
        now += 1000;
        EXPECT_TRUE(QTest::qWaitFor([&] { return depths.size() >= due; }, 10000));
    });
    timer.setEnabled(true);
    now = 10 * Timer::grantedPeriodMs;   // ten ticks late
    EXPECT_TRUE(QTest::qWaitFor([&] { return depths.size() >= due && MessageBox::openCount() == 0; }, 10000));
    timer.setEnabled(false);
    MessageBox::setAnswerer({});
    Timer::setClock({});
    Timer::setMakesUpLateTicks(false);
    Timer::setManual(true);
    ASSERT_EQ(depths.size(), due);
    const std::vector<int> first(depths.begin(), depths.begin() + 5);
    EXPECT_EQ(first, std::vector<int>(5, 1));
    const std::vector<int> inTheBox(depths.begin() + 5, depths.end());
    EXPECT_EQ(inTheBox, std::vector<int>(due - 5, 2));
}

}  // namespace
}  // namespace tarnivel::toolkit
