// HostServices over the nine windows.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Host.h"

#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"
#include "windows/Unit8.h"
#include "windows/Unit9.h"

namespace tarnivel {
namespace {

toolkit::Form* formOf(Dialog dialog) {
    switch (dialog) {
    case Dialog::Work: return Form3;
    case Dialog::MKT: return Form4;
    case Dialog::Lotto: return Form5;
    case Dialog::Cool: return Form6;
    case Dialog::Help: return Form7;
    case Dialog::AboutGame: return Form8;
    case Dialog::AboutCreator: return Form9;
    }
    return nullptr;
}

class WindowHost final : public HostServices {
public:
    // A box may open in the middle of a tick (the death message); the main window shows the
    // state as it is at that moment, bar disabled and all.
    void showMessage(std::string_view text) override {
        Form2->showValues();
        toolkit::MessageBox::show(toolkit::qt(text));
    }
    void openDialog(Dialog dialog) override { formOf(dialog)->openModal(); }
    void closeDialog(Dialog dialog) override { formOf(dialog)->requestClose(); }
    void closeGameWindow() override { Form2->requestClose(); }
};

}  // namespace

HostServices& host() {
    static WindowHost windows;
    return windows;
}

}  // namespace tarnivel
