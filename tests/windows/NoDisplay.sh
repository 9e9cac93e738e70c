#!/usr/bin/env bash
# The game started where no display can be reached: each time one line on the error output that
# names the display and what to do, status 1, no abort and no core file.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

# expect WHAT PATTERN ENV... [-- ARGUMENTS...]: runs the game with the environment and the
# arguments given, in an empty folder where a core file would land. ENV may begin with
# "env -u NAME" to leave NAME unset.
expect() {
    local what=$1 pattern=$2
    shift 2
    local settings=() arguments=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -gt 0 ] && shift && arguments=("$@")
    local status=0
    (cd "$work" && ulimit -c unlimited && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" "${settings[@]}" timeout 20 "$game" \
        "${arguments[@]}") >"$work/out" 2>"$work/err" </dev/null || status=$?
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qE "^tarnivel: $pattern\$" "$work/err" ||
        [ -s "$work/out" ] || compgen -G "$work/core*" >/dev/null; then
        echo "FAIL $what: status $status, $lines lines:"
        cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $what: $(cat "$work/err")"
    fi
    rm -f "$work"/core*
}

advice='\(is an X server or a Wayland compositor running\?\)'
expect "no display at all" "no display to open: DISPLAY is not set $advice"
# A display number no X server serves: none has its socket file, nor its abstract socket, which
# an X server on Linux listens on too and which a system of its own (a chroot with its own /tmp)
# still reaches. Far above the numbers the tests' servers take, which count up from 0, so that
# none takes it meanwhile.
serves() { [ -e "/tmp/.X11-unix/X$1" ] || grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null; }
free=990
while serves "$free"; do free=$((free + 1)); done
expect "a display nobody serves" "cannot open the display \":$free\" $advice" DISPLAY=":$free"
expect "a display that is no display" "cannot open the display \"nowhere:0\" $advice" DISPLAY=nowhere:0
expect "Wayland with no compositor" \
    'cannot open the Wayland display "wayland-0" \(is a Wayland compositor running\?\)' QT_QPA_PLATFORM=wayland
# Without XDG_RUNTIME_DIR, libwayland looks for no socket and writes why itself: the one line is
# still the game's own.
expect "Wayland without XDG_RUNTIME_DIR" \
    'cannot open the Wayland display "wayland-0" \(is XDG_RUNTIME_DIR set to the folder of its socket\?\)' \
    env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland
expect "Wayland with a relative XDG_RUNTIME_DIR" \
    'cannot open the Wayland display "wayland-0" \(is XDG_RUNTIME_DIR set to the folder of its socket\?\)' \
    XDG_RUNTIME_DIR=runtime QT_QPA_PLATFORM=wayland
expect "Wayland by Qt's command line option, without XDG_RUNTIME_DIR" \
    'cannot open the Wayland display "wayland-0" \(is XDG_RUNTIME_DIR set to the folder of its socket\?\)' \
    env -u XDG_RUNTIME_DIR -- -platform wayland
expect "Wayland without XDG_RUNTIME_DIR, then X11, neither there" \
    "no display to open: DISPLAY is not set $advice" env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM='wayland;xcb'
expect "Wayland, then X11, neither there" \
    'cannot open the Wayland display "wayland-7" \(is a Wayland compositor running\?\)' \
    QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=wayland-7
# Wayland asked for alone, with an X display named too: the line names the display that was tried.
expect "Wayland with no compositor, DISPLAY set" \
    'cannot open the Wayland display "wayland-0" \(is a Wayland compositor running\?\)' \
    QT_QPA_PLATFORM=wayland DISPLAY=":$free"
expect "Wayland by Qt's command line option, DISPLAY set, without XDG_RUNTIME_DIR" \
    'cannot open the Wayland display "wayland-0" \(is XDG_RUNTIME_DIR set to the folder of its socket\?\)' \
    env -u XDG_RUNTIME_DIR DISPLAY=":$free" -- -platform wayland
expect "Wayland, then X11, neither there, DISPLAY set: the X display, tried last" \
    "cannot open the display \":$free\" $advice" \
    QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=wayland-7 DISPLAY=":$free"
expect "a plugin that is not there" 'the platform plugin "nosuchplatform" cannot start \(available: .*xcb.*\)' \
    QT_QPA_PLATFORM=nosuchplatform
[ "$failures" -eq 0 ]
