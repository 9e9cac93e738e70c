# A virtual X server and a throwaway Wine prefix for running our Windows programs here. Sourced
# by tests/windows-wine/wine-tests.sh, bench/wine-startup.sh and scripts/screenshots --windows;
# `wine_cleanup` undoes it all. Wine hands a program the QT_ variables of our environment only
# under the name WINEQT_... (WINEQT_QPA_PLATFORM for QT_QPA_PLATFORM).
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
wine_work=$(mktemp -d)
export WINEPREFIX="$wine_work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer dialogs: our programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# within, for the waits, and the display tests' X server and window manager.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/desktops/Common.sh"

wine_cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "${wine_wm_pid:-}" ] && kill "$wine_wm_pid" 2>/dev/null || true
    [ -n "${wine_x_pid:-}" ] && kill "$wine_x_pid" 2>/dev/null || true
    rm -rf "$wine_work"
}

# wine_x_server [wm]: Xvfb at 1024 x 768, exported as DISPLAY; with "wm", openbox on it as well,
# which gives the windows focus and activation as a desktop does. Started as the display tests
# start theirs, under the one lock every X server of the tests takes.
wine_x_server() {
    start_xvfb "$wine_work/x" -screen 0 1024x768x24 || return 1
    wine_x_pid=$xvfb_pid
    [ "${1:-}" = wm ] || return 0
    start_openbox "$wine_work/x" --sm-disable
    wine_wm_pid=$openbox_pid
}

# A fresh prefix in which Wine draws the window frames itself, in the Windows style.
wine_prefix() {
    timeout 180 "$wine" wineboot --init >/dev/null 2>&1 || return 1
    timeout 60 "$wineserver" -w || true
    # Debian's wine keeps its fonts (MS Sans Serif, Tahoma, Marlett for the caption buttons)
    # where this build of Wine does not look; Windows has them in its fonts folder.
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
}
