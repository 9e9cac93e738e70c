// The one wrapper that owns every modal message box, so tests can answer boxes without a screen.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>


namespace tarnivel::toolkit {

class MessageBox {
public:
    enum class Kind { Message, Error };

    // A modal box centred on the screen: the text as plain text, no icon, one OK button, the
    // application's title as caption. Returns when dismissed; timers keep firing meanwhile.
    static void show(const QString& text);
    // The same with the error icon, for the failure guard.
    static void showError(const QString& text);

    // Tests: called inside each box's own loop once it is shown, in place of the user; the box
    // is dismissed when the answerer returns. The answerer may fire timers, whose handlers may
    // open further boxes inside this one. An empty answerer gives the boxes back to the user.
    using Answerer = std::function<void(const QString& text, Kind kind)>;
    static void setAnswerer(Answerer answerer);

    // How many boxes are open right now, one inside the other.
    static int openCount();

private:
    static void open(const QString& text, Kind kind);
};

}  // namespace tarnivel::toolkit
