// Running code inside a form's own loop.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLoop.h"

#include <QTimer>

namespace tarnivel::testing {

bool inLoop(toolkit::Form* form, const std::function<void()>& open, const std::function<void()>& inside) {
    bool ran = false;
    // Stopped when open() returns, so where it opened nothing, inside() is not left behind to
    // run in some later loop.
    QTimer arrival;
    arrival.setSingleShot(true);
    QObject::connect(&arrival, &QTimer::timeout, form, [&] {
        if (!form->isOpen()) return;
        ran = true;
        inside();
    });
    arrival.start(0);
    open();
    arrival.stop();
    return ran;
}

}  // namespace tarnivel::testing
