// The Work dialog's layout and handlers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit3.h"

#include "game/JobLadder.h"
#include "toolkit/Text.h"
#include "windows/Host.h"
#include "windows/Unit2.h"

namespace tarnivel {

using namespace toolkit;

TForm3* Form3 = nullptr;

TForm3::TForm3() : Form(QStringLiteral("Work"), {627, 218}, {185, 420}, Sizing::ToContent) {
    Bevel1 = new Bevel(area(), {0, 0, 177, 393}, Bevel::Look::Raised);
    // The buttons are numbered by their place in the dialog's declaration; they stand top
    // to bottom in the ladder's order.
    auto place = [this](int level) {
        const int top = 8 + 32 * (level - 1);
        return new Button(area(), {8, top, 161, 25}, qt(jobLadder[level - 1].caption));
    };
    Button9 = place(1);
    Button1 = place(2);
    Button3 = place(3);
    Button2 = place(4);
    Button6 = place(5);
    Button4 = place(6);
    Button7 = place(7);
    Button5 = place(8);
    Button10 = place(9);
    Button11 = place(10);
    Button8 = place(11);
    Button12 = place(12);
    byLevel = {Button9, Button1, Button3, Button2, Button6, Button4,
               Button7, Button5, Button10, Button11, Button8, Button12};

    // The keyboard follows the button numbers, and Button1 is left out of it.
    Button1->setFocusPolicy(Qt::ClickFocus);
    const std::array<Button*, 11> keyboard{Button2, Button3, Button4, Button5, Button6, Button7,
                                           Button8, Button9, Button10, Button11, Button12};
    for (std::size_t i = 1; i < keyboard.size(); ++i) setTabOrder(keyboard[i - 1], keyboard[i]);

    Button1->onClick([this] { Button1Click(); });
    Button2->onClick([this] { Button2Click(); });
    Button3->onClick([this] { Button3Click(); });
    Button4->onClick([this] { Button4Click(); });
    Button5->onClick([this] { Button5Click(); });
    Button6->onClick([this] { Button6Click(); });
    Button7->onClick([this] { Button7Click(); });
    Button8->onClick([this] { Button8Click(); });
    Button9->onClick([this] { Button9Click(); });
    Button10->onClick([this] { Button10Click(); });
    Button11->onClick([this] { Button11Click(); });
    Button12->onClick([this] { Button12Click(); });
    showJobs();
}

void TForm3::Button1Click() { choose(2); }
void TForm3::Button2Click() { choose(4); }
void TForm3::Button3Click() { choose(3); }
void TForm3::Button4Click() { choose(6); }
void TForm3::Button5Click() { choose(8); }
void TForm3::Button6Click() { choose(5); }
void TForm3::Button7Click() { choose(7); }
void TForm3::Button8Click() { choose(11); }
void TForm3::Button9Click() { choose(1); }
void TForm3::Button10Click() { choose(9); }
void TForm3::Button11Click() { choose(10); }
void TForm3::Button12Click() { choose(12); }

void TForm3::choose(int level) {
    chooseJob(gameState, host(), level);
    Form2->showState();
}

void TForm3::showJobs() {
    for (std::size_t i = 0; i < byLevel.size(); ++i) byLevel[i]->setEnabled(gameState.jobEnabled[i]);
}

// The first opening focuses the first enabled button in keyboard order; later openings
// return to the button last focused, which the hidden window remembers.
void TForm3::onOpening() {
    showJobs();
    if (openedBefore_) return;
    openedBefore_ = true;
    for (Button* button : {Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9,
                           Button10, Button11, Button12}) {
        if (button->isEnabled()) {
            button->setFocus();
            break;
        }
    }
}

}  // namespace tarnivel
