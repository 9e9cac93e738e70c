// The one failure guard: every handler and timer event runs through it, so an exception never
// crosses Qt's event loop; the failure is shown in an error box and the program goes on.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace tarnivel::toolkit {

// The text of a failure as the error box shows it: a full stop is added when the last
// character comes after "." in character order ("Text exceeds memo capacity" gets one,
// "Disk full!" does not).
QString failureText(const QString& what);

// Runs the handler; an exception it throws is caught here and shown, and the state stays as
// the handler left it.
void runGuarded(const std::function<void()>& handler);

// Wraps a handler for connecting to a Qt signal.
template <typename Handler>
auto guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&...) { runGuarded(handler); };
}

}  // namespace tarnivel::toolkit
