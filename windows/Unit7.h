// The HELP window: the rules of the game.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"

namespace tarnivel {

class TForm7 : public toolkit::Form {
public:
    TForm7();

    toolkit::Bevel* Bevel1;
    toolkit::Memo* Memo1;
};

extern TForm7* Form7;

}  // namespace tarnivel
