#!/usr/bin/env bash
# The game on a real X server through real input: the start window appears, a name is typed,
# o.k. is clicked, the main window appears, a subscriber is asked for, "Выход" ends the program
# with status 0. Every wait is for a condition, bounded by a time-out.
set -euo pipefail
game=$1
work=$(mktemp -d)
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb

"$game" 2>"$work/stderr" &
game_pid=$!

start=$(timeout 30 xdotool search --sync --onlyvisible --name '^Enter our name$' | head -n 1)
echo "start window: $start"
xdotool mousemove --window "$start" 240 168 click 1      # into the name box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'Vasya'
xdotool mousemove --window "$start" 364 168 click 1      # the o.k. picture button

main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarnivel Beta version$' | head -n 1)
echo "main window: $main"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq 529 ] && [ "$HEIGHT" -eq 350 ] || { echo "main window is ${WIDTH}x${HEIGHT}"; exit 1; }
xdotool mousemove --window "$main" 272 195 click 1       # "Подкл. клиента - 30$"
visible() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
before=$(visible)
xdotool mousemove --window "$main" 18 10 click 1         # the "Фаил" menu
for _ in $(seq 100); do [ "$(visible)" -gt "$before" ] && break; sleep 0.05; done
xdotool key Down Down Return                              # "Выход"

status=0
timeout 30 tail --pid="$game_pid" -f /dev/null || { echo "the game did not end"; exit 1; }
wait "$game_pid" || status=$?
game_pid=
echo "exit status: $status"
[ "$status" -eq 0 ]
