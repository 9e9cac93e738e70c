#!/usr/bin/env bash
# A held key is one press, on a real X server with its own auto-repeat on: Return held for three
# seconds on the focused "Подкл. клиента - 30$" connects one subscriber, with money for more; on
# the X server with openbox, Escape held on two death boxes, one open over the other, closes the
# top one alone.
# HeldKeys.sh PLAYER x11|xwayland: PLAYER is screen_play; x11 is a virtual X server with openbox,
# xwayland the X server of a Weston compositor. Every wait is for a condition, bounded by a
# time-out; the pauses are the keys being held.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
player=$(realpath "$1")
server=$2
work=$(mktemp -d /tmp/tarnivel-held-XXXXXX)
source "$(dirname "${BASH_SOURCE[0]}")/../desktops/Common.sh"
gone() { local state; state=$(ps -o stat= -p "$1") || return 0; [[ $state == Z* ]]; }
# Weston ends its X server as it ends itself, while the server it draws on is still there; a
# Weston cut off from that server first leaves its X server behind, holding the display's
# number, where the next virtual server would start.
cleanup() {
    local pid
    for pid in ${player_pid:-} ${desktop_pid:-}; do
        kill "$pid" 2>/dev/null && within 10 gone "$pid" || true
    done
    for pid in ${xwayland_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
    [ -z "${openbox_pid:-}" ] || kill "$openbox_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A failure shows the record's last lines and the program's error output, which go with $work.
fail() {
    echo "FAIL ($server): $*"
    echo "--- the record's last lines:"
    tail -n 20 "$work/record" 2>/dev/null || true
    echo "--- the program's error output:"
    tail -n 40 "$work/stderr" 2>/dev/null || true
    exit 1
}

step "start the X server"
start_xvfb "$work" -screen 0 1280x1024x24 || fail "the X server did not start: $(tail -n 3 "$work/xvfb.log")"
case $server in
x11)
    step "start openbox on $DISPLAY"
    start_openbox "$work" --sm-disable ||
        fail "the window manager did not start: $(tail -n 3 "$work/openbox.log")"
    ;;
xwayland)
    # Weston draws into a window on the virtual X server, which lends it a keyboard and a mouse,
    # and starts its own X server once a program asks for it.
    chmod 700 "$work"
    step "start Weston with its X server, over $DISPLAY"
    # Weston picks its X server's display number as Xvfb does, so under the same lock.
    exec 9>>/tmp/tarnivel-x-servers.lock
    flock 9
    XDG_RUNTIME_DIR=$work weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
        --socket=tarnivel-held --idle-time=0 --no-config --xwayland >"$work/weston.log" 2>&1 9>&- &
    desktop_pid=$!
    listening() { grep -qs 'xserver listening on display' "$work/weston.log"; }
    within 30 listening || fail "Weston offers no X server: $(tail -n 3 "$work/weston.log")"
    exec 9>&-
    DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')
    export XDG_RUNTIME_DIR=$work
    unset WAYLAND_DISPLAY
    ;;
*) echo "usage: $0 PLAYER x11|xwayland" >&2; exit 2 ;;
esac

step "start the game"
QT_QPA_PLATFORM=xcb "$player" "$work/record" 2>"$work/stderr" &
player_pid=$!
source "$(dirname "${BASH_SOURCE[0]}")/PlayerRecord.sh"
# press NAME: clicks the control of that name in the window last opened.
press() { step "click $1"; xdotool mousemove --window "$window" $(at "$1") click 1; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# opened TITLE: waits for the window, and for it to have the keyboard: a window the program
# has shown may not take a click yet, on a busy machine for a while; sets $window to its X window.
opened() {
    step "wait for the window $1"
    next "^window\|$1\|"
    window=$(cut -d'|' -f3 <<<"$line")
    step "wait for the window $1 to have the keyboard"
    within 20 focused "$window" || fail "the window $1 never had the keyboard (it has: $(xdotool getwindowfocus 2>&1))"
}
# hold KEY SECONDS NAME: the key held down that long, then let go, and handled; NAME is what the
# program calls it.
hold() {
    step "hold $1 for $2 s"
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    next "^released\|$3$"
}

opened "Enter our name"
if [ "$server" = xwayland ]; then
    xwayland_pid=$(ps -o pid=,comm= --ppid "$desktop_pid" | awk '$2 == "Xwayland" { print $1 }')
fi
# The server repeats a held key, as a desktop's does. (Weston's X server starts only as the
# program asks for it.)
step "auto-repeat on"
xset r on
xset q | grep -q 'auto repeat: *on' || fail "the X server does not repeat a held key"
press Name
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 Vasya
press o.k.
opened "Tarnivel Beta version"
main_window=$window
press "Работа"
opened Work
press "Киллер"
next "^closed\|Work$"

# Money for three subscribers, so that a second press would show.
step "days until 90 dollars"
money=0
for _ in $(seq 20); do
    kill -USR1 "$player_pid"
    next "^day\|"
    money=${line##*money=}
    [ "$money" -ge 90 ] && break
done
[ "$money" -ge 90 ] || fail "no 90 dollars after 20 days: $line"
[[ "$line" =~ \|clients=0\| ]] || fail "subscribers before any was asked for: $line"

# As the Work window closes, Qt moves the keyboard focus to the main window at once, and writes
# it, before the X server has given that window the keyboard; without it Qt takes the focus back
# soon after, and writes it again once the window manager has the server give it, on a busy
# machine seconds later. So the first Tab waits for the server; and what each Tab did is read as
# the focus last written before its release line (written once the Tab has been handled), not
# as the next focus line, which may be that late one.
step "wait for the main window to have the keyboard again"
within 20 focused "$main_window" ||
    fail "the main window never had the keyboard back (it has: $(xdotool getwindowfocus 2>&1))"
# The keyboard order leads from the button last clicked to "Подкл. клиента - 30$".
target="focus|Tarnivel Beta version|Подкл. клиента - 30$"
step "Tab to the subscriber button"
for _ in $(seq 8); do
    xdotool key Tab
    next "^released\|Tab$"
    focus=$(head -n "$seen" "$work/record" | grep '^focus|' | tail -n 1)
    [ "$focus" = "$target" ] && break
done
[ "$focus" = "$target" ] || fail "Tab never reached the subscriber button (the focus is at: $focus)"
hold Return 3 Return
kill -USR1 "$player_pid"
next "^day\|"
[[ "$line" =~ \|clients=1\| ]] || fail "Return held for 3 seconds: $line"
echo "ok   Return held for 3 seconds connected one subscriber"

# The days run on until the strength is gone; a day inside the death box opens a second over it.
# As the top box closes, Weston gives the keyboard to the main window, which the box beneath
# blocks, rather than to that box: a key's repeats reach no box there, and show nothing.
step "days until the strength is gone"
kill -USR2 "$player_pid"
opened Tarnivel
first_box=$window
if [ "$server" = x11 ]; then
    kill -USR1 "$player_pid"
    opened Tarnivel
    within 10 focused "$window" || fail "the second box does not have the keyboard"
    mark=$seen
    hold Escape 1.5 Esc
    closed=$(sed -n "$((mark + 1)),${seen}p" "$work/record" | grep -c '^closed|Tarnivel$' || true)
    [ "$closed" -eq 1 ] || fail "Escape held on two boxes closed $closed"
    # The repeats reach the box beneath as the window manager gives it the keyboard back, at once.
    within 10 focused "$first_box" || fail "the first box did not get the keyboard back"
    echo "ok   Escape held on two boxes closed one"
    xdotool key Escape
else
    press OK
fi
next "^closed\|Tarnivel$"
game_ended
