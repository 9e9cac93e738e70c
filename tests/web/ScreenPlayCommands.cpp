// screen_play's clock as the page's script asks for it, in place of the desktop's signals.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/ScreenPlay.h"

#include <emscripten.h>

// Module._screen_play_day() and Module._screen_play_run_on() from the page. They only set what
// screen_play's own timers read, so they may come while any of its loops waits.
extern "C" {
EMSCRIPTEN_KEEPALIVE void screen_play_day() { screenPlayAskDay(); }
EMSCRIPTEN_KEEPALIVE void screen_play_run_on() { screenPlayAskRunOn(); }
}
