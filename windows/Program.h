// The program's frame: the application's set-up, the nine windows' creation and the run.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarnivel {

// Destroys the nine windows, the last first.
void destroyForms();

// Everything the program does once its QApplication exists and before the start window opens:
// the application's names, style, palette, font, pictures, the window icon, and the nine windows
// in their order, the start window first. Undone by destroyForms().
void setUpProgram();
// The same as the program starts: the start window at once, the window icon and the eight
// other windows once the start window has shown its first frame, or before the first input
// event, should one come first. Undone by destroyForms().
void setUpProgramAroundTheStartWindow();

// The whole program: the application, the windows, the start window's loop.
int runProgram(int argc, char** argv);

}  // namespace tarnivel
