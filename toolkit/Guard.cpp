// The failure guard and the error box's text.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Guard.h"

#include "toolkit/MessageBox.h"

#include <exception>

namespace tarnivel::toolkit {

QString failureText(const QString& what) {
    if (!what.isEmpty() && what.back() > QChar(u'.')) return what + u'.';
    return what;
}

void runGuarded(const std::function<void()>& handler) {
    QString failure;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown failure");
    }
    // Shown outside the catch block: the box runs a nested loop, and the exception object
    // has nothing more to say.
    MessageBox::showError(failureText(failure));
}

}  // namespace tarnivel::toolkit
