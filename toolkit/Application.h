// The application's look and title: the classic window style, the system colours and the font
// that layouts made for that style expect.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace tarnivel::toolkit {

// The caption of every message box: the title given to setUpApplication.
QString applicationTitle();

// The classic system colours.
inline const QColor buttonFace{212, 208, 200};
inline const QColor windowText{0, 0, 0};
inline const QColor tooltipBackground{255, 255, 225};

// The layout's font: its face (platform::layoutFontFamily) at a size in pixels at 96 dpi,
// drawn as the system is to draw it.
QFont fontOfPixels(int pixels, bool bold = false);

// Sets the title, style, palette and default font. Call after QApplication is made.
void setUpApplication(const QString& title);

}  // namespace tarnivel::toolkit
