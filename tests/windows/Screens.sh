#!/usr/bin/env bash
# A whole game played by mouse on a real X server with a window manager, on one screen size and
# scale: Screens.sh PLAYER WIDTHxHEIGHT SCALE [SCREENSHOT-FOLDER]. Every window, box and menu of
# the game opens; each must lie with its whole frame on the screen, at its layout position
# wherever that fits, and the boxes centred. PLAYER is screen_play: the real windows, the clock
# run a day at a time by the script. With TARNIVEL_REOPENINGS=N, each dialog and text window
# then opens and closes N times more, at a quick player's pace. Every wait is for a condition,
# bounded by a time-out.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
player=$(realpath "$1")
size=$2
scale=$3
shots=${4:-}
# How many times each dialog opens again once the game has been played through.
reopenings=${TARNIVEL_REOPENINGS:-0}
screen_width=${size%x*}
screen_height=${size#*x}
work=$(mktemp -d)
cleanup() {
    local pid
    for pid in ${player_pid:-} ${openbox_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($size at $scale): $*"
    [ -n "$shots" ] && import -window root "$shots/failure.png" 2>/dev/null
    exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../desktops/Common.sh"
[ -n "$shots" ] && mkdir -p "$shots" && rm -f "$shots/frames.txt"

step "start the X server"
start_xvfb "$work" -screen 0 "${size}x24" || fail "the X server did not start: $(tail -n 3 "$work/xvfb.log")"
step "start openbox on $DISPLAY"
start_openbox "$work" --sm-disable || fail "the window manager did not start: $(tail -n 3 "$work/openbox.log")"

step "start the game"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$player" "$work/record" 2>"$work/stderr" &
player_pid=$!
source "$(dirname "${BASH_SOURCE[0]}")/PlayerRecord.sh"

# The layout's positions, and the frames the window manager drew: frame LEFT TOP WIDTH HEIGHT.
declare -A layout=(["Enter our name"]="322 295" ["Tarnivel Beta version"]="275 252" [Work]="627 218"
                   [MKT]="637 438" ["Лото"]="623 324" [Cool]="497 466" [HELP]="432 316"
                   ["О игре"]="400 361" ["О создателе"]="417 371")
frame_of() {
    local extents info
    # xwininfo, not xdotool, for the position: xdotool counts the frame's offset twice.
    info=$(xwininfo -id "$1") || return 1
    X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ') || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    [ -n "$bottom" ] || return 1
    frame=($((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom)))
}
# placed_well TITLE: the frame of $window lies where it should, in device pixels.
placed_well() {
    local title=$1
    frame_of "$window" || return 1
    local x=${frame[0]} y=${frame[1]} w=${frame[2]} h=${frame[3]}
    # Whole on the screen; on an axis where the frame is larger than the screen, at its start.
    if [ "$w" -gt "$screen_width" ]; then [ "$x" -eq 0 ] || return 1
    else [ "$x" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] || return 1; fi
    if [ "$h" -gt "$screen_height" ]; then [ "$y" -eq 0 ] || return 1
    else [ "$y" -ge 0 ] && [ $((y + h)) -le "$screen_height" ] || return 1; fi
    if [ "$title" = Tarnivel ]; then
        # Centred, to the pixel (to the rounding, when scaled), on a screen with no panels.
        local off=$((2 + edge_room))
        [ $(((2 * x + w - screen_width) ** 2)) -le $((off * off)) ] &&
            [ $(((2 * y + h - screen_height) ** 2)) -le $((off * off)) ]
        return
    fi
    local wanted=(${layout[$title]})
    local lx ly
    lx=$(awk -v v="${wanted[0]}" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')
    ly=$(awk -v v="${wanted[1]}" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')
    if [ $((lx + w)) -le "$screen_width" ] && [ $((ly + h)) -le "$screen_height" ]; then
        [ $(((x - lx) ** 2)) -le "$slack" ] && [ $(((y - ly) ** 2)) -le "$slack" ]
    else
        # Moved: against the edge it crossed, on each axis that did not fit.
        { [ $((lx + w)) -le "$screen_width" ] && [ $(((x - lx) ** 2)) -le "$slack" ] ||
            [ $((x + w)) -ge $((screen_width - edge_room)) ] || [ "$x" -eq 0 ]; } &&
            { [ $((ly + h)) -le "$screen_height" ] && [ $(((y - ly) ** 2)) -le "$slack" ] ||
                [ $((y + h)) -ge $((screen_height - edge_room)) ] || [ "$y" -eq 0 ]; }
    fi
}
# A scaled screen rounds positions and frames to device pixels: one pixel either way; and the
# program keeps a point of room against the far edges for the rounding of the frame.
slack=0
edge_room=0
if [ "$scale" != 1 ]; then
    slack=1
    edge_room=$(awk -v s="$scale" 'BEGIN { printf "%d", 2 * s + 0.999 }')
fi
shot=0
# opened TITLE: waits for the window and checks where it lies; sets $window to its id.
opened() {
    step "wait for the window $1"
    next "^window\|$1\|"
    window=$(cut -d'|' -f3 <<<"$line")
    within 5 placed_well "$1" || fail "$1 lies at ${frame[*]:-?} on $size at $scale"
    echo "ok   $1: frame ${frame[0]},${frame[1]} ${frame[2]}x${frame[3]}"
    [ -z "$shots" ] || picture "$1" "${frame[@]}"
}
# picture NAME LEFT TOP WIDTH HEIGHT: the screen, numbered in order, and in frames.txt the
# frame of the window it shows and where the window's inside begins (frame_of's X and Y).
picture() {
    local file
    shot=$((shot + 1))
    file=$(printf %02d $shot)-${1// /-}.png
    import -window root "$shots/$file"
    echo "$file $2 $3 $4 $5 $X $Y" >>"$shots/frames.txt"
}
press() { # press KEY: clicks the control of the window last opened
    step "click $1"
    read -r cx cy <<<"$(at "$1")"
    xdotool mousemove --window "$window" "$cx" "$cy" click 1
}
choose() { # choose MENU ITEM: opens a menu of the main window by mouse and clicks an item
    step "choose $1 > $2"
    read -r cx cy <<<"$(at "menu:$1")"
    xdotool mousemove --window "$main" "$cx" "$cy" click 1
    next "^menu\|$1\|"
    # The menu opens inside the main window.
    [ -z "$shots" ] || { frame_of "$main" && picture "menu-$1" "${frame[@]}"; }
    read -r cx cy <<<"$(at "$2")"
    xdotool mousemove "$cx" "$cy" click 1
}
close_box() { # the window manager's close box, at the right of the caption bar
    step "close $1 by its close box"
    frame_of "$window"
    xdotool mousemove $((frame[0] + frame[2] - 10)) $((frame[1] + 10)) click 1
    next "^closed\|$1$"
}

opened "Enter our name"
press Name
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 Vasya
press o.k.
opened "Tarnivel Beta version"
main=$window
main_line=$line
again_main() { line=$main_line; window=$main; }

press "Работа"
opened Work
press "Киллер"
next "^closed\|Work$"

# Five paydays make the 50 dollars the lottery asks for.
# One signal a day: signals of one kind do not queue.
step "six days"
for _ in 1 2 3 4 5 6; do
    kill -USR1 "$player_pid"
    next "^day\|"
done
[[ "$line" =~ money=(5[0-9]|[6-9][0-9])$ ]] || fail "after six days: $line"
again_main
press "Лотерея"
opened "Лото"
press "<"
press "Старт"
opened Tarnivel
press OK
opened Tarnivel
press OK
next "^closed\|Лото$"

again_main
press "МКТ"
opened MKT
close_box MKT
again_main
press "Развлечение"
opened Cool
press "20 $"
close_box Cool

again_main
choose "Фаил" HELP
opened HELP
close_box HELP
again_main
choose "Справка" "О игре"
opened "О игре"
close_box "О игре"
again_main
choose "Справка" "О создателе"
opened "О создателе"
press o.k
next "^closed\|О создателе$"
# A window opened again opens where it did the first time.
again_main
press "Работа"
opened Work
close_box Work

# Each dialog and text window opened and closed again and again by real input, with 0 to 300 ms
# between its closing and its next opening, as quick players do: every time it opens, it opens
# where it opened the first time, and its close box closes it.
reopen() { # reopen TITLE STEP...: the steps, run from the main window, open the window
    local title=$1 first="" turn
    shift
    for turn in $(seq "$reopenings"); do
        again_main
        "$@"
        opened "$title" >/dev/null
        [ -n "$first" ] || first="${frame[*]}"
        [ "${frame[*]}" = "$first" ] || fail "$title opened at ${frame[*]} at opening $turn, at $first before"
        close_box "$title"
        sleep "0.$(printf %03d $((RANDOM % 301)))"
    done
    [ "$reopenings" -eq 0 ] || echo "ok   $title opened $reopenings times at $first"
}
reopen Work press "Работа"
reopen MKT press "МКТ"
reopen "Лото" press "Лотерея"
reopen Cool press "Развлечение"
reopen HELP choose "Фаил" HELP
reopen "О игре" choose "Справка" "О игре"
reopen "О создателе" choose "Справка" "О создателе"

# The days run on until the strength is gone.
step "days until the strength is gone"
kill -USR2 "$player_pid"
opened Tarnivel
press OK
game_ended
