// The program's frame: the application's set-up, the nine windows' creation and the run.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarnivel {

// Destroys the nine windows, the last first.
void destroyForms();

// Everything the program does as it starts, once its QApplication exists: the application's
// names, style, palette, font and pictures, and the start window; the window icon and the eight
// other windows follow once the start window has shown its first frame, or before the first
// input event, should one come first. Undone by destroyForms().
void setUpProgram();
// Makes at once what setUpProgram() leaves for the start window's first frame, for a program
// that drives the other windows before that frame or without it (the tests, the benchmarks).
// Does nothing once they are made.
void makeTheOtherWindows();

// The whole program: the application, the windows, the start window's loop.
int runProgram(int argc, char** argv);

}  // namespace tarnivel
