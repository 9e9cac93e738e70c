// Driving the main window's clock by hand, for the tests and the screenshot writer.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/Unit2.h"

namespace tarnivel::testing {

// `count` events of the main window's clock, one after the other, each as the timer delivers it.
inline void tick(int count = 1) {
    for (int i = 0; i < count; ++i) Form2->Timer1->fire();
}

}  // namespace tarnivel::testing
