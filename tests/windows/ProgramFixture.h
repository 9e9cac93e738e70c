// A whole program built in-process for each test: the nine windows over a fresh game, the
// clock driven by hand, and every message box answered by the test.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MainClock.h"
#include "toolkit/Form.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <vector>

namespace tarnivel::testing {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Calls open(), which opens form modally, and runs inside() within the form's own loop.
    // The game must close the form by then (or have asked to): a form that never opened, or
    // that inside() left open, fails the test at the line that called. The form is then closed
    // all the same, so the test ends instead of hanging.
    static void within(toolkit::Form* form, const std::function<void()>& open,
                       const std::function<void()>& inside,
                       std::source_location caller = std::source_location::current());
    // The same, and then the player closes the form by its close box, on purpose.
    static void withinThenCloseBox(toolkit::Form* form, const std::function<void()>& open,
                                   const std::function<void()>& inside,
                                   std::source_location caller = std::source_location::current());

    // Types the name into the start window, presses o.k. and runs inside() while the main
    // window is open. The game must end inside (by death, "Выход" or the close box), and the
    // program with it, as within() asks of every window.
    void playGame(const QString& name, const std::function<void()>& inside,
                  std::source_location caller = std::source_location::current());
    // The same, and then the player chooses "Выход", on purpose, if the game is still on.
    void playThenQuit(const QString& name, const std::function<void()>& inside,
                      std::source_location caller = std::source_location::current());

    // The texts of every message box shown so far, in order.
    std::vector<QString> boxes;
    // Runs inside each box before it is dismissed, with the box's text (may tick the clock).
    std::function<void(const QString&)> insideBox;
};

}  // namespace tarnivel::testing
