// The "О игре" window's layout and text.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit8.h"

#include "windows/TextWindow.h"

namespace tarnivel {

using namespace toolkit;

TForm8* Form8 = nullptr;

TForm8::TForm8() : Form(QStringLiteral("О игре"), {400, 361}, {281, 164}, Sizing::ToContent) {
    Bevel1 = new Bevel(area(), {0, 0, 273, 137}, Bevel::Look::Sunken);
    Memo1 = fixedText(this, {8, 8, 257, 121}, {
        QStringLiteral("Эта игра создана на основе реальных событий."),
        QStringLiteral("При её написании не пострадал ни один ЛАМЕР"),
        QString(),
        QStringLiteral("Желаю приятной игры"),
    });
}

}  // namespace tarnivel
