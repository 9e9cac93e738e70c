// Linux: the layout's face from the system, drawn as the desktop's fontconfig says.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Face.h"

namespace tarnivel::platform {

// The desktop's own settings serve as they are.
void chooseFontEngine() {}

// "MS Sans Serif" is not on Linux; Liberation Sans is its nearest metric-friendly face. Debian's
// fonts-liberation2 and the older fonts-liberation both name it so, with the same metrics;
// where both are installed, fontconfig prefers the newer.
QString layoutFontFamily() { return QStringLiteral("Liberation Sans"); }

// fonts-liberation2, which the game depends on, installs the face where fontconfig finds it.
void addLayoutFace() {}

void setLayoutRendering(QFont&) {}

}  // namespace tarnivel::platform
