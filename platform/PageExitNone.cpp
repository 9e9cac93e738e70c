// Linux and Windows: a program that returns from main() has ended; there is no page to tell.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PageExit.h"

namespace tarnivel::platform {

void endInPage(int) {}

}  // namespace tarnivel::platform
