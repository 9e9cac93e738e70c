// Linux and the browser: the standard output is the terminal's, or wherever it was sent (the
// browser's console on a page).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Console.h"

#include <cstdio>

namespace tarnivel::platform {

void writeLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace tarnivel::platform
