// A held key as the application sees it: one press, then presses marked as auto-repeats, then
// one release, whatever the display server.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace tarnivel::platform {

// Called once the application is made. An X server repeats a held key as a release and a press,
// both of one time, and Qt's X11 plugin (6.4, as 6.8) takes the pair for a repeat only when it
// already holds the press as it reads the release: on a busy or a virtual server it often does
// not, and a held key then looks like many presses. Where the server can, it is asked to repeat
// a key with presses alone, and every press of a key the application has seen go down and not up
// is a repeat: marked as one, and kept from a shortcut that does not repeat. Wayland compositors
// and Windows have their repeats marked already: there it does nothing.
void markKeyRepeats(QApplication& application);

}  // namespace tarnivel::platform
