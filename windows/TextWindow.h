// The text box the three text windows share: fixed lines over the window's bevel.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Form.h"
#include "toolkit/Memo.h"

#include <QStringList>

namespace tarnivel {

// A box without scroll bar showing lines that never change. The text is all the window holds,
// so a screen reader names the box by the window's caption.
inline toolkit::Memo* fixedText(toolkit::Form* window, QRect geometry, const QStringList& lines) {
    auto* memo = new toolkit::Memo(window->area(), geometry, toolkit::Memo::ScrollBar::None);
    memo->setAccessibleName(window->windowTitle());
    memo->setLines(lines);
    return memo;
}

}  // namespace tarnivel
