// The window a modal window or box opens over, and the tie that keeps it with that window.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;
class QWindow;

namespace tarnivel::toolkit {

// The modal window on top, else the one with the keyboard; null when neither is ours. Asked of
// the platform's windows, since the application's active widget may be empty while the
// keyboard is on its way from a window just closed. A window that is closing but waits for the
// display to hide it is passed over for the window it belongs to (see keepWith), which stays.
QWindow* windowBeneath();

// Makes the top-level window, about to be shown modally, a dialog that belongs to beneath (where
// beneath is not null). The window system keeps an owned window with its owner: above it, and,
// under an X window manager such as openbox, minimised and restored with it, so it is not out of
// sight while the window it blocks is shown. A window manager gives it the keyboard whatever the times of the
// last input it has seen, and gives the keyboard back to beneath as it closes. Qt's X11 platform
// names the owner of dialogs only, hence the kind; the frame keeps the boxes its flags ask for.
void keepWith(QWidget* window, QWindow* beneath);

}  // namespace tarnivel::toolkit
