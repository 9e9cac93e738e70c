// The timer keeps delivering inside nested loops, the ones its own handler opens included.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MessageBox.h"
#include "toolkit/Timer.h"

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

}  // namespace
}  // namespace tarnivel::toolkit
