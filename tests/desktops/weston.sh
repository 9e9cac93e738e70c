#!/usr/bin/env bash
# A display for the window tests: a private Wayland compositor, Weston on its own socket in a
# fresh runtime folder, over a private virtual X server that lends it a keyboard and a mouse (a
# compositor without them gives no window the focus).
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#     weston.sh start DIR   starts both and writes DIR/environment for RunOnPlatform.sh
#     weston.sh stop DIR    ends them
set -euo pipefail
action=$1
dir=$2
# The socket's path must stay short, so the runtime folder is one per build tree under /tmp.
runtime=/tmp/tarnivel-wayland-$(printf '%s' "$dir" | sha1sum | cut -c1-12)

source "$(dirname "${BASH_SOURCE[0]}")/Common.sh"

stop() {
    [ -f "$runtime/pids" ] && while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$runtime/pids"
    rm -rf "$runtime"
    rm -f "$dir/environment"
}

case "$action" in
start)
    stop
    mkdir -m 700 -p "$runtime"
    start_xvfb "$runtime" -screen 0 1280x1024x24 ||
        { echo "the virtual X server did not start: $(tail -n 3 "$runtime/xvfb.log")"; stop; exit 1; }
    echo "$xvfb_pid" >>"$runtime/pids"
    XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
        --socket=tarnivel-tests --idle-time=0 --no-config \
        </dev/null >"$runtime/weston.log" 2>&1 &
    echo $! >>"$runtime/pids"
    # Ready once its shell has been launched and its socket listens; at most 30 s of the clock.
    started=$(now_us)
    while [ "$(now_us)" -lt $((started + 30000000)) ]; do
        if grep -qs "launching '.*weston-desktop-shell'" "$runtime/weston.log" && [ -S "$runtime/tarnivel-tests" ]; then
            mkdir -p "$dir"
            cat >"$dir/environment" <<ENVIRONMENT
export QT_QPA_PLATFORM=wayland
export XDG_RUNTIME_DIR=$runtime
export WAYLAND_DISPLAY=tarnivel-tests
ENVIRONMENT
            echo "Wayland display tarnivel-tests in $runtime"
            exit 0
        fi
        sleep 0.1
    done
    echo "Weston did not start:"
    cat "$runtime/weston.log"
    stop
    exit 1
    ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
