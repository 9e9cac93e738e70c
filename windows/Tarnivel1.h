// The start window, where the player types a name.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace tarnivel {

class TForm1 : public toolkit::Form {
public:
    TForm1();

    toolkit::Image* Image1;
    toolkit::Edit* name;
    toolkit::SpeedButton* SpeedButton1;

    // Starts the game and, when the game window has closed, ends the program.
    void SpeedButton1Click();

protected:
    void onOpening() override;
};

extern TForm1* Form1;

}  // namespace tarnivel
