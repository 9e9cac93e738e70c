// Running code inside a form's own loop, the way a user acts while a window is open.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Form.h"

#include <functional>

namespace tarnivel::testing {

// Calls open(), which opens form with a loop of its own, and runs inside() once, within that
// loop; returns when open() returns. Closes nothing: inside() closes the form, or something it
// does must. Returns whether inside() ran, which it does not where open() opened nothing.
bool inLoop(toolkit::Form* form, const std::function<void()>& open, const std::function<void()>& inside);

}  // namespace tarnivel::testing
