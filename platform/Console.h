// Writing a line for the player who started the program from a terminal.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tarnivel::platform {

// Writes line and a line break to the standard output. A Windows program with windows has no
// console of its own, so there it writes to the console of the program that started it, or
// wherever its output was sent.
void writeLine(const std::string& line);

}  // namespace tarnivel::platform
