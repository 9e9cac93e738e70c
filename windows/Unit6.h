// The Cool dialog: buying entertainment to restore strength.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace tarnivel {

class TForm6 : public toolkit::Form {
public:
    TForm6();

    toolkit::Bevel* Bevel1;
    toolkit::Button *Button1, *Button2, *Button3;
    toolkit::Label *Label1, *Label2, *Label3;

    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern TForm6* Form6;

}  // namespace tarnivel
