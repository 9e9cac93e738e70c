// A whole program built in-process for each test: the nine windows over a fresh game, the
// clock driven by hand, and every message box answered by the test.
#pragma once

#include "toolkit/Form.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarnivel::testing {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Calls open(), which opens form modally, and runs inside() within the form's own loop;
    // closes the form afterwards if inside() left it open, so a test never hangs on it.
    static void within(toolkit::Form* form, const std::function<void()>& open,
                       const std::function<void()>& inside);

    // Types the name into the start window, presses o.k. and runs inside() while the main
    // window is open; returns once the program has ended.
    void playGame(const QString& name, const std::function<void()>& inside);

    // One event of the main window's clock, as the timer delivers it.
    static void tick(int count = 1);

    // The texts of every message box shown so far, in order.
    std::vector<QString> boxes;
    // Runs inside each box before it is dismissed, with the box's text (may tick the clock).
    std::function<void(const QString&)> insideBox;
};

}  // namespace tarnivel::testing
