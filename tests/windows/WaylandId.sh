#!/usr/bin/env bash
# The game under a Wayland compositor names itself by its desktop id, from which the desktop takes
# the window's icon and its task bar entry. The compositor comes from the test's environment.
set -euo pipefail
game=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The protocol log shows what the game tells the compositor; the game stays up until stopped.
WAYLAND_DEBUG=1 timeout 10 "$game" >/dev/null 2>"$log" || true
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.tarnivel.tarnivel")' "$log" ||
    { echo "no desktop id told to the compositor:"; grep -m 5 -E 'set_app_id|error' "$log"; exit 1; }
grep -q 'xdg_toplevel@[0-9]*\.set_title("Enter our name")' "$log" || { echo "the start window did not open"; exit 1; }
echo "ok: the start window opened as org.tarnivel.tarnivel"
