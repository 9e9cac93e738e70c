// The "О создателе" window's layout, text and "o.k" button.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit9.h"

#include "windows/TextWindow.h"

namespace tarnivel {

using namespace toolkit;

TForm9* Form9 = nullptr;

TForm9::TForm9()
    : Form(QStringLiteral("О создателе"), {417, 371}, {241, 140}, Sizing::ToContent) {
    Bevel1 = new Bevel(area(), {0, 0, 233, 113}, Bevel::Look::Sunken);
    // The credit lines stand to the right, as a signature does.
    Memo1 = fixedText(this, {8, 8, 217, 65}, {
        QStringLiteral("Игра создана супермегахакером"),
        QStringLiteral("          из команды Tarnivel"),
        QStringLiteral("          связь: в следующей версии"),
        QStringLiteral(" 8.02.2004"),
    });
    Button1 = new Button(area(), {80, 80, 73, 25}, QStringLiteral("o.k"));
    Button1->onClick([this] { Button1Click(); });
}

// Each opening puts the focus on "o.k", so Enter or Space closes the window; the text before
// it is only read.
void TForm9::onOpening() { Button1->setFocus(); }

void TForm9::Button1Click() { requestClose(); }

}  // namespace tarnivel
