// Windows and the browser: the main thread's stack is reserved by the link (the executable's
// header, the WebAssembly module's stack size).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Stack.h"

namespace tarnivel::platform {

// The linker's --stack or emscripten's STACK_SIZE, given the same size by the build
// (tarnivel_make_program), reserves it before the program runs: nothing is left to do at start-up.
void reserveMainThreadStack(std::size_t, std::size_t, char**) {}

}  // namespace tarnivel::platform
