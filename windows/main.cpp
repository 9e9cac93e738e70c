// The game's executable: everything else lives in the windows' library.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Program.h"

int main(int argc, char** argv) { return tarnivel::runProgram(argc, argv); }
