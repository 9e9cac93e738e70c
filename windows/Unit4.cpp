// The MKT dialog's layout and handlers; it stays open for further purchases.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit4.h"

#include "game/Equipment.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "windows/Unit2.h"

namespace tarnivel {

using namespace toolkit;

TForm4* Form4 = nullptr;

namespace {
void buy(Equipment row) {
    buyEquipment(gameState, row);
    Form2->showState();
}
QString captionOf(Equipment row) { return qt(equipmentList[static_cast<std::size_t>(row)].caption); }
}  // namespace

TForm4::TForm4() : Form(QStringLiteral("MKT"), {637, 438}, {169, 188}, Sizing::ToContent) {
    QWidget* at = area();
    Bevel2 = new Bevel(at, {0, 0, 161, 161}, Bevel::Look::Sunken);
    Bevel1 = new Bevel(at, {8, 16, 145, 105}, Bevel::Look::Sunken);
    Label1 = new Label(at, {16, 8}, QStringLiteral("Серваки"), fontOfPixels(11));
    Label1->setAutoFillBackground(true);   // the heading breaks the frame's top line
    // The keyboard order follows the button numbers and starts the window's focus chain, so
    // the switch below the frame comes first and has the focus when the dialog opens.
    Button1 = new Button(at, {24, 128, 121, 25}, captionOf(Equipment::Switch));
    Button2 = new Button(at, {24, 24, 121, 25}, captionOf(Equipment::LowServer));
    Button3 = new Button(at, {24, 56, 121, 25}, captionOf(Equipment::NormalServer));
    Button4 = new Button(at, {24, 88, 121, 25}, captionOf(Equipment::HighServer));

    Button1->onClick([this] { Button1Click(); });
    Button2->onClick([this] { Button2Click(); });
    Button3->onClick([this] { Button3Click(); });
    Button4->onClick([this] { Button4Click(); });
}

void TForm4::Button1Click() { buy(Equipment::Switch); }
void TForm4::Button2Click() { buy(Equipment::LowServer); }
void TForm4::Button3Click() { buy(Equipment::NormalServer); }
void TForm4::Button4Click() { buy(Equipment::HighServer); }

}  // namespace tarnivel
