// The face the windows' text is set in, and how each system is to draw it.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace tarnivel::platform {

// What Qt reads as the application is made: which engine draws the text. Call before the
// application is made; what the environment already asks for is kept.
void chooseFontEngine();

// The nearest sans-serif face to "MS Sans Serif" at the same pixel sizes: Liberation Sans on
// every system.
QString layoutFontFamily();
// Makes that face available to the application; call once the application is made. Where the
// system does not have the face, the program brings it.
void addLayoutFace();
// How a font of the layout is to be drawn: as fontconfig draws it on Linux, lightly hinted and
// in shades of grey, so that a text takes the same pixels on every system.
void setLayoutRendering(QFont& font);

}  // namespace tarnivel::platform
