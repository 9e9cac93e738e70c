// The browser: the program ended as its page hears of it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PageExit.h"

#include <emscripten.h>

namespace tarnivel::platform {

// exit() would not do: the runtime, kept alive for the page's events, outlives it unheard.
void endInPage(int status) { emscripten_force_exit(status); }

}  // namespace tarnivel::platform
