#!/usr/bin/env bash
# The game on a real X server through real input, checking at every step what the player sees:
# the start window appears with the game's icon, the typed name reaches the name box, o.k. opens
# the main window showing that name, "Подкл. клиента - 30$" with no money changes nothing, a click
# on the rating bar writes its hint in the log, the "Фаил" menu opens and "Выход" ends the program
# with status 0. Every wait is for a condition, bounded by a time-out.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#     EndToEnd.sh GAME SCREENSHOTS   on the display in DISPLAY; SCREENSHOTS is the program that
#                                    draws every window in-process, for the looks to compare with
set -euo pipefail
game=$1
screenshots=$2
work=$(mktemp -d)
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# The windows as drawn in-process under the name "Vasya", the main window's name among them.
QT_QPA_PLATFORM=offscreen "$screenshots" "$work/drawn" >/dev/null 2>&1 || fail "the windows could not be drawn in-process"

# A part of a window as the X server shows it: shot WINDOW NAME GEOMETRY (WxH+X+Y in the window).
shot() { import -window "$1" -crop "$3" +repage "$work/$2.png"; }
# How many pixels two pictures differ in, with some room for antialiasing.
differing() { compare -metric AE -fuzz 15% "$1" "$2" null: 2>&1 || true; }
colours() { convert "$1" -format %k info:; }
# Waits until a condition holds, for at most ten seconds.
until_true() { for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done; return 1; }

"$game" 2>"$work/stderr" &
game_pid=$!

start=$(timeout 30 xdotool search --sync --onlyvisible --name '^Enter our name$' | head -n 1)
echo "start window: $start"
eval "$(xdotool getwindowgeometry --shell "$start")"
[ "$WIDTH" -eq 429 ] && [ "$HEIGHT" -eq 266 ] || fail "the start window is ${WIDTH}x${HEIGHT}"

# The start window carries the game's icon, which the program gives it once it has shown.
# Qt gives a window without one a 48 x 48 icon of its own.
iconed() { xprop -id "$start" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (32 x 32)'; }
until_true iconed || fail "the start window has no 32 x 32 icon: $(xprop -id "$start" _NET_WM_ICON | grep Icon)"
echo "the start window has its icon"

# The name box shows "Name..." until the player types over it.
box=161x32+160+152
shot "$start" box-before "$box"
xdotool mousemove --window "$start" 240 168 click 1      # into the name box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'Vasya'
typed() { shot "$start" box-typed "$box"; [ "$(differing "$work/box-before.png" "$work/box-typed.png")" -gt 50 ]; }
until_true typed || fail "the name box does not show what was typed"
echo "the name box shows the typed name"

xdotool mousemove --window "$start" 364 168 click 1      # the o.k. picture button
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarnivel Beta version$' | head -n 1)
echo "main window: $main"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq 529 ] && [ "$HEIGHT" -eq 350 ] || fail "the main window is ${WIDTH}x${HEIGHT}"

# The name stands at the top left of the main window, as the in-process drawing shows it.
name=148x24+12+31
convert "$work/drawn/2-main.png" -crop "$name" +repage "$work/name-drawn.png"
named() { shot "$main" name-shown "$name"; [ "$(differing "$work/name-drawn.png" "$work/name-shown.png")" -le 10 ]; }
until_true named || fail "the main window does not show the name Vasya ($(differing "$work/name-drawn.png" "$work/name-shown.png") pixels differ)"
echo "the main window shows the name"

# Money, subscribers and the log as the clock shows them, once the day bar has moved.
money=80x22+86+145
clients=60x22+110+209
log=300x70+180+55
bar=145x17+16+83
shot "$main" bar-first "$bar"
ticked() { shot "$main" bar-now "$bar"; [ "$(differing "$work/bar-first.png" "$work/bar-now.png")" -gt 0 ]; }
until_true ticked || fail "the day bar does not move"
shot "$main" money-before "$money"
shot "$main" clients-before "$clients"
shot "$main" log-before "$log"
[ "$(colours "$work/log-before.png")" -eq 1 ] || fail "the log is not empty at the start"

visible() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
windows=$(visible)
menu_open() { [ "$(visible)" -gt "$windows" ]; }
menu_closed() { [ "$(visible)" -eq "$windows" ]; }

# No money: the click on "Подкл. клиента - 30$" changes nothing the player sees. The "Фаил" menu
# opened after it shows that the click has been handled.
xdotool mousemove --window "$main" 272 191 click 1
xdotool mousemove --window "$main" 18 10 click 1         # the "Фаил" menu
until_true menu_open || fail "the Фаил menu did not open"
for part in money clients log; do
    shot "$main" "$part-after" "${!part}"
    [ "$(differing "$work/$part-before.png" "$work/$part-after.png")" -eq 0 ] ||
        fail "the $part changed after a subscriber was asked for with no money"
done
echo "with no money, asking for a subscriber changes nothing"
xdotool key Escape
until_true menu_closed || fail "the Фаил menu did not close"

# A click on the rating bar writes its hint in the log.
xdotool mousemove --window "$main" 440 180 click 1
hinted() { shot "$main" log-hint "$log"; [ "$(colours "$work/log-hint.png")" -gt 2 ]; }
until_true hinted || fail "the rating bar's hint does not show in the log"
echo "the rating hint shows in the log"

xdotool mousemove --window "$main" 18 10 click 1         # the "Фаил" menu
until_true menu_open || fail "the Фаил menu did not open"
xdotool key Down Down Return                              # "Выход"

status=0
timeout 30 tail --pid="$game_pid" -f /dev/null || fail "the game did not end"
wait "$game_pid" || status=$?
game_pid=
echo "exit status: $status"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ -z "$(xdotool search --onlyvisible --name '^(Enter our name|Tarnivel Beta version)$' 2>/dev/null)" ] ||
    fail "a window of the game is still shown"
