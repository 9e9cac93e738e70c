// Room on the main thread's stack, reserved before the program's first thread starts: one body
// per system (StackLinux.cpp, StackWindows.cpp).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace tarnivel::platform {

// Lets the main thread's stack grow to at least `bytes` (as far as the hard limit allows),
// where the usual limit is less; other threads keep the usual size. Where the program's memory
// layout leaves the stack too little room to grow that far, the program starts afresh, once,
// with argv. Call first thing in main, before any thread starts.
void reserveMainThreadStack(std::size_t bytes, char** argv);

}  // namespace tarnivel::platform
