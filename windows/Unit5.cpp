// The lottery dialog's layout and handlers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit5.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"
#include "windows/Host.h"
#include "windows/Unit2.h"

namespace tarnivel {

using namespace toolkit;

Lottery lottery;
TForm5* Form5 = nullptr;

TForm5::TForm5() : Form(QStringLiteral("Лото"), {623, 324}, {185, 300}, Sizing::ToContent) {
    QWidget* at = area();
    const QFont arrows = fontOfPixels(32, true);
    Bevel1 = new Bevel(at, {0, 0, 177, 273}, Bevel::Look::Sunken);
    Button2 = new Button(at, {8, 8, 49, 49}, QStringLiteral("<"), arrows);
    Edit1 = new Edit(at, {64, 8, 41, 45}, QString(), arrows);
    Edit1->setReadOnly(true);
    Edit1->centreInWholeWidth();   // "10" is barely narrower than the box
    Button1 = new Button(at, {112, 8, 49, 49}, QStringLiteral(">"), arrows);
    Bar3 = new Slider(at, {13, 64, 33, 209}, stakeMinimum, stakeMaximum, 2);
    Label1 = new Label(at, {48, 72}, QStringLiteral("1"), fontOfPixels(19, true));
    Label2 = new Label(at, {72, 80}, QStringLiteral("СТАВКА"), fontOfPixels(11));
    Button3 = new Button(at, {48, 224, 113, 41}, QStringLiteral("Старт"), fontOfPixels(16, true));
    // The stake is read out as "СТАВКА 7", by the slider and by the number beside it.
    Edit1->setAccessibleName(QStringLiteral("Число"));
    Bar3->setAccessibleName(Label2->text());
    Label1->setHeading(Label2->text());

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Bar3);

    Button1->onClick([this] { Button1Click(); });
    Button2->onClick([this] { Button2Click(); });
    Button3->onClick([this] { Button3Click(); });

    Timer1 = new Timer(this, [this] { Timer1Timer(); });
    Timer1->setEnabled(true);
}

// The number box shows 1 at every opening, so the refresh runs at once rather than a timer
// period later.
void TForm5::FormActivate() {
    activateLottery(lottery);
    Timer1Timer();
}

void TForm5::Timer1Timer() {
    refreshStake(lottery, Bar3->value());
    Edit1->setTextIfChanged(decimal(lottery.guess));
    Label1->setCaption(decimal(lottery.stake));
}

void TForm5::Button1Click() { raiseGuess(lottery); }

void TForm5::Button2Click() { lowerGuess(lottery); }

void TForm5::Button3Click() {
    drawLottery(gameState, lottery, host());
    Form2->showState();
}

}  // namespace tarnivel
