// The rules' view of the windows: message boxes, and opening and closing the game's windows.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/HostServices.h"

namespace tarnivel {

// The one host of the run, over the nine windows.
HostServices& host();

}  // namespace tarnivel
