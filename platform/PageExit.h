// Ending the program in a browser's page, where returning from main() leaves it loaded.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarnivel::platform {

// In a page, a program whose main() returns stays loaded, as if it went on waiting for the
// page's events, and the page never hears that it has ended. There this ends the program at once
// with status and tells the page so; elsewhere it does nothing and returns.
void endInPage(int status);

}  // namespace tarnivel::platform
