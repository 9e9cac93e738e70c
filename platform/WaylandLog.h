// What libwayland, the Wayland client library, writes of its own, caught before it reaches the
// error output.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarnivel::platform {

// libwayland writes complaints of its own straight to the error output (that XDG_RUNTIME_DIR is
// not set, say). Called before the application is made, this hands each of them, as the library
// wrote it, to `log` instead, for the rest of the run. Where there is no such library, it does
// nothing.
using LibraryLog = void (*)(const char* text);
void catchWaylandLog(LibraryLog log);

}  // namespace tarnivel::platform
