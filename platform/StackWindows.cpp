// Windows: the main thread's stack is reserved in the executable's header.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Stack.h"

namespace tarnivel::platform {

// The linker's --stack, given the same size by the build (tarnivel_make_program), reserves it
// before the program runs: nothing is left to do at start-up.
void reserveMainThreadStack(std::size_t, std::size_t, char**) {}

}  // namespace tarnivel::platform
