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

source "$(dirname "${BASH_SOURCE[0]}")/Common.sh"

# Starts both; fails, saying why, when either does not come up.
start_both() {
    start_xvfb "$dir" -screen 0 1024x768x24 || { echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; return 1; }
    echo "$xvfb_pid" >"$dir/xvfb.pid"
    start_openbox "$dir"
    echo "$openbox_pid" >"$dir/openbox.pid"
    wm_running || { echo "openbox did not start on $DISPLAY:" >&2; cat "$dir/openbox.log" >&2; return 1; }
    printf 'export DISPLAY=%s\nexport QT_QPA_PLATFORM=xcb\n' "$DISPLAY" >"$dir/environment"
    echo "display $DISPLAY"
}

case $action in
start)
    stop
    start_both || { stop; exit 1; }
    ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
