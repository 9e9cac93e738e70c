# The game's windows under Wine, driven by real input on the X server: finding a window, its
# frame, clicks, captures, waiting until a window is painted, and the steps of a game that more
# than one test takes. Sourced by wine-tests.sh and msi-tests.sh after scripts/lib/wine.sh; the
# caller gives $work (a scratch folder), $shots (the screenshots' folder) and fail MESSAGE.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# window_named CAPTION [SECONDS]: the X window of a top-level window once it is shown. Searched
# afresh every 50 ms: a search fails now and then while Wine makes and drops its own windows.
window_named() {
    local limit=$(( $(date +%s%N) + ${2:-60} * 1000000000 )) id
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$(date +%s%N)" -lt "$limit" ] || return 1
        sleep 0.05
    done
}
# gone WINDOW: hidden or destroyed.
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Wine draws the frame inside the X window: a border of $border pixels all round and a caption
# bar of $caption pixels above the client area. Measured on the start window, whose client area
# is its 429 x 266 picture.
frame_of_start_window() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    border=$(( (WIDTH - 429) / 2 ))
    caption=$(( HEIGHT - 266 - 2 * border ))
    [ "$border" -ge 0 ] && [ "$caption" -gt 0 ] || fail "odd start window ${WIDTH}x${HEIGHT}"
}
# click WINDOW X Y: a click at a point of the window's client area.
click() {
    xdotool mousemove --window "$1" $(( border + $2 )) $(( border + caption + $3 )) click 1
}
# The close box, at the right of the caption bar.
close_box() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $(( WIDTH - border - 10 )) $(( border + caption / 2 )) click 1
}
# client_part PART: a part WxH+X+Y of the client area as a part of the whole window's capture.
client_part() {
    local size=${1%%+*} x y
    x=$(echo "$1" | cut -d+ -f2)
    y=$(echo "$1" | cut -d+ -f3)
    echo "$size+$(( border + x ))+$(( border + caption + y ))"
}
# capture WINDOW FILE [WxH+X+Y]: the window, or a part of its client area, as a PNG.
capture() {
    if [ -n "${3:-}" ]; then
        import -window "$1" -crop "$(client_part "$3")" +repage "$2"
    else
        import -window "$1" "$2"
    fi
}
# same_pixels A B [PART]: two captures of one window show the same pixels, all over or in a
# part WxH+X+Y of the client area.
same_pixels() {
    local a=$1 b=$2
    if [ -n "${3:-}" ]; then
        local at
        at=$(client_part "$3")
        a="$a[$at]"
        b="$b[$at]"
    fi
    [ "$(compare -metric AE "$a" "$b" null: 2>&1)" = 0 ]
}
# opening COMMAND...: runs the click or key that opens a window, the screen captured just
# before. Wine maps a window before the program has painted it, and until then the screen shows
# there what lay beneath, which may be as still as a painted window: the next `settled` asks
# for the window's own pixels, unlike those.
beneath=
note_beneath() {
    import -window root "$work/beneath.png"
    beneath=$work/beneath.png
}
opening() {
    note_beneath
    "$@"
}
# Painted and settled: the client area shows more than one colour, and two captures in a row
# are the same in STILL, the part WxH+X+Y of the client area that only the player changes (all
# of it by default); after `opening`, that part also differs from what lay there before. A
# window with a running clock or a blinking caret names the part outside them: the main
# window's day bar moves a pixel in less time than two captures take on a busy machine, so the
# whole of it would never be the same twice.
settled() {
    capture "$1" "$work/a.png"
    [ "$(convert "$work/a.png" -crop "+$(( border + 2 ))+$(( border + caption + 2 ))" -format %k info:)" -gt 2 ] || return 1
    if [ -n "$beneath" ]; then
        local X Y WIDTH HEIGHT SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$1")"
        convert "$beneath" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/beneath-window.png"
        ! same_pixels "$work/a.png" "$work/beneath-window.png" "${2:-}" || return 1
    fi
    capture "$1" "$work/b.png"
    same_pixels "$work/a.png" "$work/b.png" "${2:-}" || return 1
    beneath=
}
# shoot WINDOW NAME [STILL]: waits until the window is painted, then writes its screenshot.
shoot() {
    within 30 settled "$1" "${3:-}" || fail "$2 was never painted"
    cp "$work/b.png" "$shots/$2.png"
    echo "screenshot: $shots/$2.png ($(identify -format '%wx%h' "$shots/$2.png"))"
}
# close WINDOW CAPTION: by its close box, then waits until it is gone.
close() {
    close_box "$1"
    within 30 gone "$1" || fail "$2 did not close"
}

# start_game DIR COMMAND...: starts the program as a player does, COMMAND run in the Unix folder
# DIR, and waits for its start window, in $start; $game_pid is COMMAND's.
start_game() {
    local dir=$1
    shift
    note_beneath
    started=$(date +%s%N)
    (cd "$dir" && exec "$@") 2>"$work/stderr" &
    game_pid=$!
    start=$(window_named 'Enter our name' 90) || true
    [ -n "$start" ] || { cat "$work/stderr"; fail "the start window did not appear"; }
}
# The start window's picture above the name box, whose caret blinks.
start_still=429x150+0+0
# end_game: the main window's close box, which ends the program with status 0.
end_game() {
    close_box "$main"
    timeout 30 tail --pid="$game_pid" -f /dev/null || fail "the game did not end after its close box"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    echo "exit status: $status"
    [ "$status" -eq 0 ] || { cat "$work/stderr"; fail "the game ended with status $status"; }
}
# The name box's text, copied out (Ctrl+A, Ctrl+C) through the clipboard, which Wine shares with
# the X server: the very characters the program took from the keys. The clipboard is emptied
# first, so what it held before is never read for the copy.
name_box_holds() {
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}
# The main window's part that shows the player's name (Label3, inside its frame), below the
# menu bar.
name_label() { echo "150x24+12+$(( menu + 12 ))"; }
# main_opened: clicks o.k. and waits for the main window to be shown, in $main. Its still part
# is the column between the values on the left and on the right: the log's left part and the
# buttons, which the clock never changes.
main_opened() {
    opening click "$start" 364 168                      # the o.k. picture button
    main=$(window_named 'Tarnivel Beta version') || true
    [ -n "$main" ] || fail "the main window did not open"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    main_still="178x$(( HEIGHT - 2 * border - caption ))+176+0"
}

# main_menu_height SHOT: the main window's controls sit below its menu bar, which ends where the
# money green begins in SHOT, a capture of the main window; its height goes to $menu.
main_menu_height() {
    menu=$(convert "$1" -crop "1x60+$(( border + 1 ))+$(( border + caption ))" txt:- |
           awk -F'[,:]' '/#C0DCC0/ { print $2; exit }')
    [ -n "$menu" ] || fail "no menu bar found above the main window's green area"
}
# main_click X Y: a click at a point of the main window's layout, below the menu bar.
main_click() { click "$main" "$1" $(( menu + $2 )); }

# the_clock_runs: the day label changes twice (from "?" to the first day at the first tick, and
# on to the next day at the latest a game day later).
the_clock_runs() {
    local day_label="90x18+72+$(( menu + 88 ))" change
    for change in first second; do
        capture "$main" "$work/day-before.png" "$day_label"
        within 90 sh -c "import -window $main -crop '90x18+$(( border + 72 ))+$(( border + caption + menu + 88 ))' +repage '$work/day-now.png' &&
                       ! cmp -s '$work/day-before.png' '$work/day-now.png'" ||
            fail "the day label did not change ($change change) within a game day"
    done
    echo "the day label changed twice: the clock runs"
}

# take_a_job SHOT: the Work dialog, its screenshot SHOT, takes a job, and the log shows the
# job's message.
take_a_job() {
    capture "$main" "$work/log-before.png" "337x81+176+$(( menu + 32 ))"
    opening main_click 272 140                          # "Работа"
    local work_dialog
    work_dialog=$(window_named Work 30) || true
    [ -n "$work_dialog" ] || fail "the Work dialog did not open"
    shoot "$work_dialog" "$1"
    click "$work_dialog" 88 20                          # "Киллер"
    within 30 gone "$work_dialog" || fail "the Work dialog did not close after a job was taken"
    within 30 sh -c "import -window $main -crop '337x81+$(( border + 176 ))+$(( border + caption + menu + 32 ))' +repage '$work/log-now.png' &&
                   ! cmp -s '$work/log-before.png' '$work/log-now.png'" ||
        fail "the log did not show the job's message"
    echo "the Work dialog took a job; the log shows it"
}
