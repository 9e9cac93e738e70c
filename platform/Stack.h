// Room on the main thread's stack, reserved before the program's first thread starts: one body
// per system (StackLinux.cpp; StackLinked.cpp where the link reserves it).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace tarnivel::platform {

// Lets the main thread's stack grow to at least `wanted` (as far as the hard limit allows),
// where the usual limit is less; other threads keep the usual size. Where the program's memory
// layout leaves the stack room to grow to `needed` but not to `wanted`, it grows into what room
// there is; where it leaves less than `needed`, the program starts afresh, once, with argv, laid
// out for the raised limit. Starting afresh loads every library a second time, which the player
// waits for. Call first thing in main, before any thread starts.
void reserveMainThreadStack(std::size_t wanted, std::size_t needed, char** argv);

}  // namespace tarnivel::platform
