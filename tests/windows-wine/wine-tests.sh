#!/usr/bin/env bash
# The Windows build under Wine, on a virtual X server, in a throwaway Wine prefix: the GoogleTest
# suites as .exe files, then a game through the real windows of the released zip, unpacked into
# the prefix, with real input events; a screenshot of every window it opens goes to
# SCREENSHOTS. Every wait is for a condition, bounded by a time-out.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#   wine-tests.sh ZIP SCREENSHOTS [--whole] TEST.exe... [--each TEST.exe...]
#
# The suites after --whole (the default) run as one process each; those after --each one case
# per process, as CTest runs every case on Linux: a window suite's cases each open windows in a
# program of their own.
set -euo pipefail
zip=$(realpath "$1")
shots=$(realpath -m "$2")
shift 2
whole_suites=()
each_suites=()
mode=whole
for argument in "$@"; do
    case $argument in
        --whole) mode=whole ;;
        --each) mode=each ;;
        *) if [ "$mode" = whole ]; then whole_suites+=("$argument"); else each_suites+=("$argument"); fi ;;
    esac
done

source "$(dirname "$0")/../../scripts/lib/wine.sh"
work=$wine_work
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    wine_cleanup
}
trap cleanup EXIT
# The suites' failing cases, named again at the end, so one run tells all there is.
failures=()
fail() {
    echo "wine-tests: $*" >&2
    [ ${#failures[@]} -eq 0 ] || echo "wine-tests: and the suites failed: ${failures[*]}" >&2
    exit 1
}

wine_x_server wm || fail "Xvfb or the window manager did not start"
# A Russian keyboard beside the US one, as a Russian player has it, set before any Wine program
# starts: the player's name below is typed on it.
setxkbmap -layout us,ru || fail "cannot set a Russian keyboard layout on the X server"
echo "Wine: $("$wine" --version 2>/dev/null), prefix $WINEPREFIX"
wine_prefix || fail "cannot make the Wine prefix"

# Qt takes its settings from QT_ variables, which Wine keeps from its programs unless they come
# prefixed WINE: the Windows platform plugin (the test programs' own default is offscreen, which
# the static Qt for Windows does not carry), and Qt's messages on standard error, not in the
# debugger's channel, which Wine's console-less programs would otherwise use.
export WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1

# Cases that Wine cannot judge, left out with their reasons:
# - PlacementTest.AWindowOffTheScreenOpensWholeAgainstTheEdge,
#   PlacementTest.KeepsWhereThePlayerMovedItInsideTheScreen and
#   PlacementTest.OnceAFrameHasBeenSeenTheNextWindowIsNeverMovedOnceSeen hold a window's frame
#   to the far edges of the screen, as Qt reports the frame. Under Wine Qt reports the frame's margins as
#   0, 23, 0, 0, while Wine draws borders of 4 pixels at the sides and the bottom: a window that
#   Wine shows whole against the bottom right corner (its X window 816..1023 by 641..767 on a
#   1024 x 768 screen) reads 4 pixels short of it, and one that reads as touching it stands
#   4 pixels off the screen.
left_out=(PlacementTest.AWindowOffTheScreenOpensWholeAgainstTheEdge
          PlacementTest.KeepsWhereThePlayerMovedItInsideTheScreen
          PlacementTest.OnceAFrameHasBeenSeenTheNextWindowIsNeverMovedOnceSeen)
left_out_filter=$(IFS=:; echo "${left_out[*]}")

# gtest_line LOG MARK: the summary line of a GoogleTest log that starts with MARK ("PASSED").
gtest_line() { tr -d '\r' <"$1" | grep -a -E "^\[ *$2 *\]" | head -n 1 || true; }

# A suite in one process; all its cases must pass.
run_whole() {
    local test=$1 name log
    name=$(basename "$test")
    log="$work/$name.log"
    if ! timeout 300 "$wine" "$test" --gtest_brief=1 --gtest_filter="-$left_out_filter" >"$log" 2>&1; then
        tr -d '\r' <"$log"
        failures+=("$name")
        echo "$name: FAILED under Wine"
        return
    fi
    echo "$name: $(tr -d '\r' <"$log" | grep -a -E '^\[==========\]' | tail -1), $(gtest_line "$log" PASSED)"
}

# A suite one case per process, each bounded as a CTest case is; all must pass or be skipped.
run_each() {
    local test=$1 name all cases case log passed=0 skipped=() failed=()
    name=$(basename "$test")
    list() {
        timeout 60 "$wine" "$test" --gtest_list_tests "$@" | tr -d '\r' |
            awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'
    }
    if ! all=$(list) || ! cases=$(list --gtest_filter="-$left_out_filter") || [ -z "$cases" ]; then
        failures+=("$name")
        echo "$name: could not list its cases under Wine"
        return
    fi
    local status
    for case in $cases; do
        log="$work/$name.${case//\//-}.log"
        status=0
        timeout 60 "$wine" "$test" --gtest_filter="$case" >"$log" 2>&1 || status=$?
        if [ "$status" -eq 0 ] && [ -n "$(gtest_line "$log" PASSED)" ]; then
            if [ -n "$(gtest_line "$log" SKIPPED)" ]; then
                skipped+=("$case ($(tr -d '\r' <"$log" | grep -a -m 1 -A 1 '^.*Skipped$' | tail -n 1))")
            else
                passed=$((passed + 1))
            fi
        else
            tr -d '\r' <"$log"
            # 124 is the time limit's; a case that printed nothing ended before Google Test began.
            echo "$case: exit status $status"
            failed+=("$case")
            failures+=("$name:$case")
        fi
    done
    echo "$name: $(wc -w <<<"$cases") cases, one process each: $passed passed," \
         "${#skipped[@]} skipped, ${#failed[@]} failed;" \
         "$(( $(wc -w <<<"$all") - $(wc -w <<<"$cases") )) left out under Wine"
    local line
    for line in "${skipped[@]}"; do echo "  skipped: $line"; done
    for line in "${failed[@]}"; do echo "  FAILED: $line"; done
}

for test in "${whole_suites[@]}"; do run_whole "$test"; done
for test in "${each_suites[@]}"; do run_each "$test"; done

# The release as a player gets it: unpacked into the prefix's drive C.
mkdir -p "$WINEPREFIX/drive_c/Tarnivel"
(cd "$WINEPREFIX/drive_c/Tarnivel" && cmake -E tar xf "$zip")
# Beside the program, the texts the player reads first and the licences the GPL asks to go with it.
for file in tarnivel.exe README.txt LICENSE.txt THIRD-PARTY.txt; do
    [ -f "$WINEPREFIX/drive_c/Tarnivel/$file" ] || fail "no $file in $zip"
done
mkdir -p "$shots"

# The executable stands alone: a GUI program (no console window) that imports only Windows'
# own libraries, with the main thread's stack reserved for stacked boxes, our version and icon.
exe="$WINEPREFIX/drive_c/Tarnivel/tarnivel.exe"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "tarnivel.exe is not a GUI program"
grep -q 'SizeOfStackReserve.*0000000010000000' <<<"$headers" ||
    fail "tarnivel.exe does not reserve 256 MiB of stack"
imports=$(grep 'DLL Name:' <<<"$headers" | awk '{print tolower($3)}' | sort -u | tr '\n' ' ')
for dll in $imports; do
    case $dll in
        advapi32.dll|api-ms-win-*|comdlg32.dll|d3d*.dll|dwmapi.dll|dwrite.dll|dxgi.dll|gdi32.dll|\
        imm32.dll|kernel32.dll|msvcrt.dll|netapi32.dll|ole32.dll|oleaut32.dll|setupapi.dll|\
        shcore.dll|shell32.dll|shlwapi.dll|user32.dll|userenv.dll|uxtheme.dll|version.dll|\
        winmm.dll|ws2_32.dll|wtsapi32.dll|authz.dll|mpr.dll|uiautomationcore.dll|ntdll.dll) ;;
        *) fail "tarnivel.exe needs $dll, which Windows does not have" ;;
    esac
done
echo "tarnivel.exe: GUI, 256 MiB stack, imports only $imports"
strings -n 3 -e l "$exe" | sed -n '/^VS_VERSION_INFO$/,$p' >"$work/version"
[ "$(grep -A1 -x ProductName "$work/version" | tail -1)" = Tarnivel ] &&
    [ "$(grep -A1 -x ProductVersion "$work/version" | tail -1)" = 1.0.0 ] ||
    fail "tarnivel.exe has no version resource naming Tarnivel 1.0.0"

source "$(dirname "$0")/game-window.sh"
# The player's name, typed on the Russian layout with the keys' own events.
player_name=Вася
name_keys=(Cyrillic_VE Cyrillic_a Cyrillic_es Cyrillic_ya)

# The game as the zip's player starts it: from its folder on drive C.
play_from_zip() { start_game "$WINEPREFIX/drive_c/Tarnivel" "$wine" 'C:\Tarnivel\tarnivel.exe'; }
play_from_zip
echo "start window shown after $(( ($(date +%s%N) - started) / 1000000 )) ms"
frame_of_start_window "$start"
echo "start window: ${WIDTH}x${HEIGHT} outer; frame border $border, caption bar $caption"
shoot "$start" 1-start-window "$start_still"

click "$start" 240 168                                  # into the name box
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers --delay 30 "${name_keys[@]}"
within 10 name_box_holds "$player_name" ||
    fail "the name box does not hold \"$player_name\" typed on the Russian layout, but \"$(timeout 5 xclip -o -selection clipboard 2>/dev/null)\""
echo "the name box holds \"$player_name\", typed on the Russian layout"
xdotool key End                                         # as the player left it, not selected
shoot "$start" 1-start-window-named "$start_still"
main_opened
echo "main window: ${WIDTH}x${HEIGHT} outer"
shoot "$main" 2-main-window "$main_still"
main_menu_height "$shots/2-main-window.png"
echo "main window: menu bar $menu pixels high"
the_clock_runs

# F1 opens the rules.
main_click 250 60                                       # the log box, which takes the focus
opening xdotool key F1
help=$(window_named HELP 30) || true
[ -n "$help" ] || fail "F1 did not open HELP"
shoot "$help" 3-help
close "$help" HELP

take_a_job 4-work
shoot "$main" 5-main-window-after-job "$main_still"

# The other windows, each opened and closed once for its screenshot.
opening main_click 272 300                              # "МКТ"
dialog=$(window_named MKT 30) || true
[ -n "$dialog" ] || fail "MKT did not open"
shoot "$dialog" 6-mkt
close "$dialog" MKT
opening main_click 272 220                              # "Развлечение"
dialog=$(window_named Cool 30) || true
[ -n "$dialog" ] || fail "Cool did not open"
shoot "$dialog" 7-cool
close "$dialog" Cool
visible() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
more_visible_than() { [ "$(visible)" -gt "$1" ]; }
about=("О игре" "О создателе")
for item in 1 2; do                                     # "Справка": "О игре", "О создателе"
    before=$(visible)
    opening click "$main" 60 8                          # the menu first, then the window
    within 10 more_visible_than "$before" || fail "the menu did not open"
    xdotool key --delay 50 $(printf 'Down %.0s' $(seq "$item")) Return
    name=${about[$(( item - 1 ))]}
    dialog=$(window_named "$name" 30) || true
    [ -n "$dialog" ] || fail "$name did not open from the menu"
    shoot "$dialog" "$(( 7 + item ))-about-$item"
    close "$dialog" "$name"
done

# The close box ends the program with status 0.
capture "$main" "$work/name-typed.png"
end_game

# The main window shows the typed name: its name label is, pixel for pixel, that of a second
# game in which the same name came into the name box by another road, pasted from the X
# server's clipboard. The label must show something (ink on its ground), so two empty labels
# do not pass.
[ "$(convert "$work/name-typed.png" -crop "$(client_part "$(name_label)")" -format %k info:)" -gt 1 ] ||
    fail "the main window's name label shows nothing"
printf %s "$player_name" | xclip -selection clipboard >/dev/null 2>&1
play_from_zip
click "$start" 240 168                                  # into the name box
xdotool key --clearmodifiers ctrl+a ctrl+v
within 10 name_box_holds "$player_name" || fail "the name box does not hold \"$player_name\" pasted"
main_opened
within 30 settled "$main" "$main_still" || fail "the second game's main window was never painted"
same_pixels "$work/name-typed.png" "$work/b.png" "$(name_label)" || {
    cp "$work/name-typed.png" "$shots/name-typed.png"
    cp "$work/b.png" "$shots/name-pasted.png"
    fail "the main window shows the typed name otherwise than the pasted one (name-typed.png, name-pasted.png)"
}
echo "the main window shows \"$player_name\" as typed"
end_game
[ ${#failures[@]} -eq 0 ] || { echo "wine-tests: the game passed; the suites failed: ${failures[*]}" >&2; exit 1; }
echo "wine-tests: passed"
