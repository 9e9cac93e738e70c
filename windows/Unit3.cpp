// The Work dialog's layout and handlers.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Unit3.h"

#include "game/JobLadder.h"
#include "toolkit/Text.h"
#include "windows/Host.h"
#include "windows/Unit2.h"

#include <algorithm>

namespace tarnivel {

using namespace toolkit;

TForm3* Form3 = nullptr;

namespace {

// The buttons are numbered by their place in the dialog's declaration; they stand top to bottom
// in the ladder's order, each with its own handler: ladder[level - 1].
struct JobButton {
    Button* TForm3::*button;
    void (TForm3::*click)();
};
constexpr std::array<JobButton, 12> ladder{{
    {&TForm3::Button9, &TForm3::Button9Click},
    {&TForm3::Button1, &TForm3::Button1Click},
    {&TForm3::Button3, &TForm3::Button3Click},
    {&TForm3::Button2, &TForm3::Button2Click},
    {&TForm3::Button6, &TForm3::Button6Click},
    {&TForm3::Button4, &TForm3::Button4Click},
    {&TForm3::Button7, &TForm3::Button7Click},
    {&TForm3::Button5, &TForm3::Button5Click},
    {&TForm3::Button10, &TForm3::Button10Click},
    {&TForm3::Button11, &TForm3::Button11Click},
    {&TForm3::Button8, &TForm3::Button8Click},
    {&TForm3::Button12, &TForm3::Button12Click},
}};

// The keyboard follows the button numbers, and Button1 is left out of it.
constexpr std::array<Button* TForm3::*, 11> keyboard{
    &TForm3::Button2, &TForm3::Button3, &TForm3::Button4, &TForm3::Button5,
    &TForm3::Button6, &TForm3::Button7, &TForm3::Button8, &TForm3::Button9,
    &TForm3::Button10, &TForm3::Button11, &TForm3::Button12};

}  // namespace

TForm3::TForm3() : Form(QStringLiteral("Work"), {627, 218}, {185, 420}, Sizing::ToContent) {
    Bevel1 = new Bevel(area(), {0, 0, 177, 393}, Bevel::Look::Raised);
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        const int top = 8 + 32 * static_cast<int>(i);
        Button* const button = new Button(area(), {8, top, 161, 25}, qt(jobLadder[i].caption));
        button->onClick([this, click = ladder[i].click] { (this->*click)(); });
        this->*ladder[i].button = button;
        byLevel[i] = button;
    }

    Button1->setFocusPolicy(Qt::ClickFocus);
    for (std::size_t i = 1; i < keyboard.size(); ++i) setTabOrder(this->*keyboard[i - 1], this->*keyboard[i]);
    showJobs();
}

void TForm3::Button1Click() { choose(Button1); }
void TForm3::Button2Click() { choose(Button2); }
void TForm3::Button3Click() { choose(Button3); }
void TForm3::Button4Click() { choose(Button4); }
void TForm3::Button5Click() { choose(Button5); }
void TForm3::Button6Click() { choose(Button6); }
void TForm3::Button7Click() { choose(Button7); }
void TForm3::Button8Click() { choose(Button8); }
void TForm3::Button9Click() { choose(Button9); }
void TForm3::Button10Click() { choose(Button10); }
void TForm3::Button11Click() { choose(Button11); }
void TForm3::Button12Click() { choose(Button12); }

// Takes the job of the button's row.
void TForm3::choose(const Button* button) {
    const auto row = std::find(byLevel.begin(), byLevel.end(), button);
    chooseJob(gameState, host(), static_cast<int>(row - byLevel.begin()) + 1);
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
    for (Button* TForm3::*member : keyboard) {
        Button* const button = this->*member;
        if (button->isEnabled()) {
            button->setFocus();
            break;
        }
    }
}

}  // namespace tarnivel
