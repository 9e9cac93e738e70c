// The two questions every desktop program answers from its command line, --help and --version.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tarnivel {

// The line to print before ending with status 0, where an argument asks for the usage or the
// version (the first such argument answers), or nothing where the game is to start. The game
// takes no command line of its own: every other argument is left to Qt, which ignores what it
// does not know.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv);

}  // namespace tarnivel
