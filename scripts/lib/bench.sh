# What the benchmarks' scripts share: waiting for a quiet machine and noting how busy it was
# while each timed part ran, in $results/parts.tsv. Sourced by scripts/bench.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Busy and total jiffies of all cores so far, from /proc/stat.
cpu_jiffies() {
    local _ user nice system idle iowait irq softirq steal
    read -r _ user nice system idle iowait irq softirq steal _ </proc/stat
    echo "$((user + nice + system + irq + softirq + steal)) $((user + nice + system + idle + iowait + irq + softirq + steal))"
}
# The timings are only as good as the machine is quiet: waits (QUIET_WAIT seconds at most,
# 900 unless given) until its cores are at least three-quarters idle over a few seconds, and
# says plainly when it gave up. Sets quiet_wait to what happened, for the report.
wait_for_quiet() {
    local waited=0 before after busy
    while :; do
        before=($(cpu_jiffies)); sleep 3; after=($(cpu_jiffies))
        busy=$(( 100 * (after[0] - before[0]) / (after[1] - before[1]) ))
        if (( busy <= 25 )); then
            quiet_wait="quiet after ${waited} s (cores ${busy} % busy)"
            return
        fi
        if (( waited >= ${QUIET_WAIT:-900} )); then
            quiet_wait="wait timed out after ${waited} s (cores still ${busy} % busy)"
            echo "The machine stayed busy: the wait for a quiet machine timed out after ${waited} s, the cores ${busy} % busy; measuring anyway."
            return
        fi
        (( waited == 0 )) && echo "Waiting for the machine to quieten down (cores ${busy} % busy)..."
        sleep 12; waited=$((waited + 15))
    done
}
# timed_part NAME COMMAND...: waits for a quiet machine, runs the command, and notes in
# parts.tsv how the wait ended and how busy the cores were while it ran, the part's own work
# (the game, the baseline, the X server) included; returns the command's status.
timed_part() {
    local name=$1 before after status=0
    shift
    wait_for_quiet
    before=($(cpu_jiffies))
    "$@" || status=$?
    after=($(cpu_jiffies))
    printf '%s\t%s\t%s\n' "$name" "$quiet_wait" \
        "$(( 100 * (after[0] - before[0]) / (after[1] - before[1]) ))" >>"$results/parts.tsv"
    return $status
}
