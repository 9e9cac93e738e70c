#!/usr/bin/env bash
# The game under a Wayland compositor names itself by its desktop id, from which the desktop takes
# the window's icon and its task bar entry. The compositor comes from the test's environment.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
game=$1
log=$(mktemp)
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    rm -f "$log"
}
trap cleanup EXIT
# The protocol log shows what the game tells the compositor. libwayland 1.21 (Debian 12) names an
# object interface@id there, 1.23 (Debian 13) interface#id.
WAYLAND_DEBUG=1 "$game" >/dev/null 2>"$log" &
game_pid=$!
told() {
    grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id("org.tarnivel.tarnivel")' "$log" &&
        grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Enter our name")' "$log"
}
for _ in $(seq 200); do told && break; kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
told || { echo "the start window did not open as org.tarnivel.tarnivel:"; grep -m 5 -E 'set_app_id|set_title|rror' "$log"; exit 1; }
echo "ok: the start window opened as org.tarnivel.tarnivel"
