// The MKT dialog: buying switches and servers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace tarnivel {

class TForm4 : public toolkit::Form {
public:
    TForm4();

    toolkit::Bevel *Bevel2, *Bevel1;
    toolkit::Label* Label1;
    toolkit::Button *Button1, *Button2, *Button3, *Button4;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TForm4* Form4;

}  // namespace tarnivel
