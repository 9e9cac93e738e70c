// What a window's frame offers once its size is fixed: one body per system (FrameDesktop.cpp,
// FrameWeb.cpp).
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace tarnivel::platform {

// Called once window, a top-level widget not yet shown, has its fixed size: its frame offers no
// maximise box, and the window is never maximised. The desktops' systems see to that themselves
// from the size (Windows through Qt, an X window manager from the window's size hints); Qt's
// platform in the browser draws the box by the window's flags alone and maximises any window
// whose caption is double-clicked, so there the flag goes and a maximising is undone.
void keepSizeFixed(QWidget* window);

}  // namespace tarnivel::platform
