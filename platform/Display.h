// Opening the display: the application is made on the display the environment names, and a start
// that cannot reach any display ends with one line saying so, not an abort.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

namespace tarnivel::platform {

// Makes the application, in which a held key is one press and then repeats on every display
// (KeyRepeat.h). Where no platform plugin can start (no display, one that cannot be opened,
// Wayland chosen with no compositor), prints one line naming the display and what to do and ends
// the program with status 1; another fatal message of Qt's meanwhile is reported as itself, after
// what was said before it. What Qt and the display's library say while the application is made,
// on any thread, reaches the error output or the handler installed before, in the order said.
// argc must outlive the application.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

// Called with the program's exit status once its windows are gone, before the application is
// destroyed. Under Wayland, Qt 6.4's display teardown can wait for ever on its own event thread:
// there the process ends at once with status, leaving the compositor to free what it held, as it
// does for any client that goes. In a browser the program ends there too, so that its page
// hears it has ended, with status. Elsewhere it returns status.
int leaveApplication(int status);

// Whether the application's windows are on a Wayland display, where the compositor alone places
// and activates them.
bool isWayland();

}  // namespace tarnivel::platform
