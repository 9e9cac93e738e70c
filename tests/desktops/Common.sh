# What the shell tests and the display fixtures share: waiting for a condition within a time,
# saying each step as it starts, and starting a virtual X server and a window manager. Sourced;
# the caller defines fail MESSAGE, which ends the test.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The clock in microseconds, whatever the locale writes between seconds and their fraction.
now_us() { local t=$EPOCHREALTIME; echo "${t//[.,]/}"; }

# within SECONDS COMMAND...: runs the command every 50 ms until it succeeds, for at most so many
# seconds of the clock (not so many tries: on a busy machine each try takes longer).
within() {
    local until=$(( $(now_us) + $1 * 1000000 ))
    shift
    while :; do
        "$@" && return 0
        [ "$(now_us)" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# step TEXT: the step the test starts now, so that a test stopped at its time limit shows where.
step_started=$(now_us)
step() { echo "...  $* ($(( ($(now_us) - step_started) / 1000 )) ms)"; }

# start_xvfb FOLDER [XVFB-OPTION...]: a virtual X server of its own in its own session, its
# output in FOLDER/xvfb.log; sets xvfb_pid and exports DISPLAY. Xvfb picks a free display
# number itself (-displayfd) by trying to listen on each, without a lock file; two starting at
# the same moment can both take a number's socket, one losing it to the other, and its clients
# then fail to open the display or reach the other's screen. So every test's X server starts
# under one lock, held until it has said its number, that is until it listens on it. It never
# resets: a server resets as its last client leaves and drops the clients connecting meanwhile.
start_xvfb() {
    local folder=$1
    shift
    mkdir -p "$folder"
    rm -f "$folder/display"
    {
        flock 9
        setsid Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$folder/display" 9>&- \
            </dev/null >"$folder/xvfb.log" 2>&1 &
        xvfb_pid=$!
        within 20 test -s "$folder/display" || true
    } 9>>/tmp/tarnivel-x-servers.lock
    [ -s "$folder/display" ] || return 1
    DISPLAY=":$(head -n 1 "$folder/display")"
    export DISPLAY
}

# wm_running: a window manager names itself on the root window of $DISPLAY.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_openbox FOLDER [OPENBOX-OPTION...]: openbox on $DISPLAY, its output in FOLDER/openbox.log,
# in its own session; waits until it manages the screen, or has ended. Sets openbox_pid.
start_openbox() {
    local folder=$1
    shift
    setsid openbox "$@" </dev/null >"$folder/openbox.log" 2>&1 &
    openbox_pid=$!
    openbox_up() { wm_running || ! kill -0 "$openbox_pid" 2>/dev/null; }
    within 30 openbox_up && wm_running
}
