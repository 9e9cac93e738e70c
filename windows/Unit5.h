// The lottery dialog "Лото": a guess, a stake slider and the draw.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Lottery.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

namespace tarnivel {

class TForm5 : public toolkit::Form {
public:
    TForm5();

    toolkit::Bevel* Bevel1;
    toolkit::Button *Button2, *Button1, *Button3;
    toolkit::Edit* Edit1;
    toolkit::Slider* Bar3;
    toolkit::Label *Label1, *Label2;
    toolkit::Timer* Timer1;   // the display refresh, running from program start to end

    void FormActivate();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void onOpening() override { FormActivate(); }
};

// The lottery's numbers and its draw generator, kept beside its dialog.
extern Lottery lottery;
extern TForm5* Form5;

}  // namespace tarnivel
