// The answers to --help and --version.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/CommandLine.h"

#include <string_view>

namespace tarnivel {

std::optional<std::string> commandLineAnswer(int argc, const char* const* argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help") {
            return "Usage: tarnivel [--help | --version]  (the game takes no other arguments)";
        }
        if (argument == "--version") return "tarnivel " TARNIVEL_VERSION;
    }
    return std::nullopt;
}

}  // namespace tarnivel
