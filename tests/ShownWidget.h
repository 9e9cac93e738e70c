// A widget a test shows as a window of its own, hidden as the program hides its windows before it
// is deleted, so that under Wayland the frame thread has let go of it first.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Window.h"

#include <QWidget>

#include <memory>

namespace tarnivel::testing {

struct HideThenDelete {
    void operator()(QWidget* widget) const {
        platform::hideWindow(widget, [widget] { widget->hide(); });
        delete widget;
    }
};

template <class Widget>
using ShownWidget = std::unique_ptr<Widget, HideThenDelete>;

}  // namespace tarnivel::testing
