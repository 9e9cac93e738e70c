// The "О игре" window: a word about the game.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"

namespace tarnivel {

class TForm8 : public toolkit::Form {
public:
    TForm8();

    toolkit::Bevel* Bevel1;
    toolkit::Memo* Memo1;
};

extern TForm8* Form8;

}  // namespace tarnivel
