// The Work dialog: one button per job of the ladder, enabled as the jobs open.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

#include <array>

namespace tarnivel {

class TForm3 : public toolkit::Form {
public:
    TForm3();

    toolkit::Bevel* Bevel1;
    toolkit::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7,
        *Button8, *Button9, *Button10, *Button11, *Button12;

    // Buttons in the order of the ladder: byLevel[level - 1].
    std::array<toolkit::Button*, 12> byLevel;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();

    // Enables exactly the buttons of the open jobs.
    void showJobs();

protected:
    void onOpening() override;

private:
    void choose(const toolkit::Button* button);
    bool openedBefore_ = false;
};

extern TForm3* Form3;

}  // namespace tarnivel
