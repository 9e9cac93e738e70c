// The Cool dialog's layout and handlers; it stays open for further purchases.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit6.h"

#include "game/Entertainment.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "windows/Unit2.h"

namespace tarnivel {

using namespace toolkit;

TForm6* Form6 = nullptr;

namespace {
void buy(Rest row) {
    buyRest(gameState, row);
    Form2->showState();
}
const RestOffer& offer(Rest row) { return restList[static_cast<std::size_t>(row)]; }
}  // namespace

TForm6::TForm6() : Form(QStringLiteral("Cool"), {497, 466}, {313, 156}, Sizing::ToContent) {
    QWidget* at = area();
    const QFont gain = fontOfPixels(19, true);
    Bevel1 = new Bevel(at, {0, 0, 305, 129}, Bevel::Look::Sunken);
    Button1 = new Button(at, {8, 8, 177, 33}, qt(offer(Rest::Small).caption));
    Button2 = new Button(at, {8, 48, 177, 33}, qt(offer(Rest::Medium).caption));
    Button3 = new Button(at, {8, 88, 177, 33}, qt(offer(Rest::Large).caption));
    Label1 = new Label(at, {208, 16}, qt(offer(Rest::Small).label), gain);
    Label2 = new Label(at, {208, 56}, qt(offer(Rest::Medium).label), gain);
    Label3 = new Label(at, {208, 96}, qt(offer(Rest::Large).label), gain);
    // A button's caption is only the price; a screen reader adds what it buys.
    Button1->setAccessibleDescription(Label1->text());
    Button2->setAccessibleDescription(Label2->text());
    Button3->setAccessibleDescription(Label3->text());

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    Button1->onClick([this] { Button1Click(); });
    Button2->onClick([this] { Button2Click(); });
    Button3->onClick([this] { Button3Click(); });
}

void TForm6::Button1Click() { buy(Rest::Small); }
void TForm6::Button2Click() { buy(Rest::Medium); }
void TForm6::Button3Click() { buy(Rest::Large); }

}  // namespace tarnivel
