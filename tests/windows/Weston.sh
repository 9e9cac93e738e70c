#!/usr/bin/env bash
# A private Wayland compositor for the window tests: Weston on its own socket in a fresh runtime
# folder, over a private virtual X server that lends it a keyboard and a mouse (a compositor
# without them gives no window the focus). Weston.sh start|stop FOLDER; the socket is
# FOLDER/tarnivel-tests.
set -euo pipefail
action=$1
runtime=$2

stop() {
    [ -f "$runtime/pids" ] && while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$runtime/pids"
    rm -rf "$runtime"
}

case "$action" in
start)
    stop
    mkdir -m 700 -p "$runtime"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" \
        </dev/null >/dev/null 2>&1 &
    echo $! >>"$runtime/pids"
    for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
    [ -s "$runtime/display" ] || { echo "the virtual X server did not start"; stop; exit 1; }
    DISPLAY=":$(cat "$runtime/display")" XDG_RUNTIME_DIR="$runtime" \
        weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
        --socket=tarnivel-tests --idle-time=0 --no-config \
        </dev/null >"$runtime/weston.log" 2>&1 &
    echo $! >>"$runtime/pids"
    for _ in $(seq 200); do
        grep -q "launching '.*weston-desktop-shell'" "$runtime/weston.log" && [ -S "$runtime/tarnivel-tests" ] &&
            exit 0
        sleep 0.1
    done
    echo "Weston did not start:"
    cat "$runtime/weston.log"
    stop
    exit 1
    ;;
stop) stop ;;
esac
