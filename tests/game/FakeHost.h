// A stand-in for the windows: records every call and can run game code while a message box is open.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/HostServices.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivel::testing {

inline std::string dialogName(Dialog dialog) {
    switch (dialog) {
    case Dialog::Work: return "Work";
    case Dialog::MKT: return "MKT";
    case Dialog::Lotto: return "Lotto";
    case Dialog::Cool: return "Cool";
    case Dialog::Help: return "Help";
    case Dialog::AboutGame: return "AboutGame";
    case Dialog::AboutCreator: return "AboutCreator";
    }
    return "?";
}

class FakeHost : public HostServices {
public:
    // Every call in order: "message <text>", "open <dialog>", "close <dialog>", "closeGameWindow".
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::vector<int> messageDepths;   // how many boxes were open, this one included
    int openBoxes = 0;
    int gameWindowCloses = 0;

    // Runs inside showMessage, as the clock does while a real box waits for the player.
    std::function<void(std::string_view text, int depth)> whileShown;

    void showMessage(std::string_view text) override {
        calls.push_back("message " + std::string(text));
        messages.emplace_back(text);
        ++openBoxes;
        messageDepths.push_back(openBoxes);
        if (whileShown) whileShown(text, openBoxes);
        --openBoxes;
    }
    void openDialog(Dialog dialog) override { calls.push_back("open " + dialogName(dialog)); }
    void closeDialog(Dialog dialog) override { calls.push_back("close " + dialogName(dialog)); }
    void closeGameWindow() override {
        calls.push_back("closeGameWindow");
        ++gameWindowCloses;
    }
};

}  // namespace tarnivel::testing
