// The start window: the player's name, and o.k. to start the game.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Tarnivel1.h"

#include "toolkit/Application.h"
#include "windows/Unit2.h"

namespace tarnivel {

using namespace toolkit;

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : Form(QStringLiteral("Enter our name"), {322, 295}, {437, 293}, Sizing::ToContent) {
    Image1 = new Image(area(), {0, 0, 429, 266}, QStringLiteral(":/title.svg"), Image::Fit::Stretch);
    name = new Edit(area(), {160, 152, 161, 32}, QStringLiteral("Name..."), fontOfPixels(19));
    // The picture button takes no focus and there is no default button: Enter in the name
    // box does not start the game, only a click does.
    SpeedButton1 = new SpeedButton(area(), {328, 152, 73, 33}, QStringLiteral(":/ok.svg"));
    SpeedButton1->onClick([this] { SpeedButton1Click(); });

    // Pictures and the name box have no caption of their own for a screen reader to read.
    Image1->setAccessibleName(QStringLiteral("Tarnivel"));
    name->setAccessibleName(QStringLiteral("Name"));
    SpeedButton1->setAccessibleName(QStringLiteral("o.k."));
}

void TForm1::onOpening() { name->setFocus(); }

void TForm1::SpeedButton1Click() {
    gameState.playerName = name->text().toStdString();   // whatever it is, even empty
    Form2->Timer1->setEnabled(true);
    Form2->openModal();
    requestClose();
}

}  // namespace tarnivel
