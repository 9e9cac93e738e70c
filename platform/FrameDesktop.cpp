// The desktops: a window of fixed size offers no maximise box, by the system's own rule.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Frame.h"

namespace tarnivel::platform {

void keepSizeFixed(QWidget*) {}

}  // namespace tarnivel::platform
