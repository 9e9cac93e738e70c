// The "О создателе" window: a word about the game's maker, closed by "o.k".
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"

namespace tarnivel {

class TForm9 : public toolkit::Form {
public:
    TForm9();

    toolkit::Bevel* Bevel1;
    toolkit::Memo* Memo1;
    toolkit::Button* Button1;

    void Button1Click();

protected:
    void onOpening() override;
};

extern TForm9* Form9;

}  // namespace tarnivel
