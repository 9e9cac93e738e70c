// The application's look and title: the classic window style, the system colours and fonts the
// windows are laid out for.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace tarnivel::toolkit {

// The caption of every message box.
QString applicationTitle();

// The colours the windows name.
inline const QColor buttonFace{212, 208, 200};
inline const QColor windowText{0, 0, 0};
inline const QColor tooltipBackground{255, 255, 225};
inline const QColor moneyGreen{192, 220, 192};

// The layout's font, "MS Sans Serif" or the platform's nearest face. Sizes are pixels at 96 dpi.
QFont fontOfPixels(int pixels, bool bold = false);

// Sets the style, palette and default font. Call once, after QApplication is made.
void setUpApplication();

}  // namespace tarnivel::toolkit
