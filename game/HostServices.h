// The few things the rules ask of the window layer: a message box and opening and closing windows.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tarnivel {

enum class Dialog { Work, MKT, Lotto, Cool, Help, AboutGame, AboutCreator };

// Implemented by the windows. Every call may run whole ticks of the clock before it returns
// (the clock keeps going inside modal loops), so a caller reads the state afresh afterwards.
class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void showMessage(std::string_view text) = 0;   // returns when dismissed
    virtual void openDialog(Dialog) = 0;                   // returns when the dialog closes
    virtual void closeDialog(Dialog) = 0;                  // deferred close
    virtual void closeGameWindow() = 0;                    // deferred close
};

}  // namespace tarnivel
