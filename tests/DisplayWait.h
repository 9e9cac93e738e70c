// Waiting for the display to do something (show a window, give it the keyboard, frame or move
// it): for a condition, bounded so that a wait that never ends fails the case by what it waited
// for, before the case's own time limit ends it in silence.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>

#ifndef TARNIVEL_TEST_TIME_SCALE
#define TARNIVEL_TEST_TIME_SCALE 1
#endif

namespace tarnivel::testing {

// Scaled as the time limits are: far longer than a busy machine's display takes, and short
// enough beside a usual case's limit that the case still reports which wait it was in.
inline constexpr int displayWaitMs = 5000 * TARNIVEL_TEST_TIME_SCALE;

// waitFor(condition, what): true once condition() holds; a failure naming `what` otherwise.
template <class Condition>
::testing::AssertionResult waitFor(Condition condition, const std::string& what) {
    if (QTest::qWaitFor(condition, displayWaitMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << displayWaitMs / 1000 << " s for " << what;
}

inline std::string nameOf(const QWidget* window) { return '"' + window->windowTitle().toStdString() + '"'; }

// The window shown and exposed, as a player first sees it.
inline ::testing::AssertionResult waitForExposed(QWidget* window) {
    return waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); },
                   "the window " + nameOf(window) + " to be exposed");
}

}  // namespace tarnivel::testing
