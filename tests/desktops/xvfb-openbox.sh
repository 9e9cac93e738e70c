#!/usr/bin/env bash
# A display for the window tests: an X server (Xvfb) with a window manager (openbox).
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#     xvfb-openbox.sh start DIR   starts both and writes DIR/environment for RunOnPlatform.sh
#     xvfb-openbox.sh stop DIR    ends them
set -euo pipefail
action=$1
dir=$2

stop() {
    local name pid
    for name in openbox xvfb; do
        [ -s "$dir/$name.pid" ] || continue
        pid=$(cat "$dir/$name.pid")
        kill "$pid" 2>/dev/null || true
        rm -f "$dir/$name.pid"
    done
    rm -f "$dir/environment"
}

# Starts both once; fails, saying why, when either does not come up within ten seconds.
start_once() {
    mkdir -p "$dir"
    rm -f "$dir/display"
    # Their own sessions and no inherited output, so CTest does not wait on them.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" \
        </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || { echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; return 1; }
    display=":$(head -n 1 "$dir/display")"
    DISPLAY=$display setsid openbox </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    # The window manager is ready once it names itself on the root window.
    managed() { DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    for _ in $(seq 100); do managed && break; sleep 0.1; done
    managed || { echo "openbox did not start on $display:" >&2; cat "$dir/openbox.log" >&2; return 1; }
    printf 'export DISPLAY=%s\nexport QT_QPA_PLATFORM=xcb\n' "$display" >"$dir/environment"
    echo "display $display"
}

case $action in
start)
    # A second try, should a server starting beside ours have taken the same display.
    stop
    start_once || { stop; start_once; } || { stop; exit 1; }
    ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
