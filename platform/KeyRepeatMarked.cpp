// Windows and the browser: the system says of every key message whether the key was down before
// (the browser's event its `repeat`), and Qt marks the repeats by it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyRepeat.h"

namespace tarnivel::platform {

void markKeyRepeats(QApplication&) {}

}  // namespace tarnivel::platform
