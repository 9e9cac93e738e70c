// Windows and the browser: there is no libwayland to catch.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WaylandLog.h"

namespace tarnivel::platform {

void catchWaylandLog(LibraryLog) {}

}  // namespace tarnivel::platform
