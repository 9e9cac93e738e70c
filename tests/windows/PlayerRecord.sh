# Reading the record that screen_play writes as it plays: one line an event, its fields split by
# "|"; and its end. Sourced by the real-input tests once they have started it as $player_pid;
# they define `within`, `step` and `fail` (tests/desktops/Common.sh has the first two) and name the record $work/record and its error output
# $work/stderr.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

seen=0   # lines of the record already used

# next PATTERN: waits for the next record line that matches, skipping those before it; sets $line.
found() {
    local numbered
    numbered=$(tail -n +"$((seen + 1))" "$work/record" 2>/dev/null | grep -n -m 1 -E "$1") || return 1
    seen=$((seen + ${numbered%%:*}))
    line=${numbered#*:}
}
next() { within 20 found "$1" || fail "no $1 (record: $(tail -n 3 "$work/record" | tr '\n' ' '))"; }
# at KEY: the position recorded for a control or menu item in $line.
at() {
    local field
    field=$(tr '|' '\n' <<<"$line" | grep -m 1 -F "$1=") || fail "no $1 in $line"
    echo "${field##*=}" | tr ',' ' '
}

# game_ended: the player's program ends, with status 0, once the last window has closed.
game_ended() {
    step "wait for the game to end"
    within 20 bash -c "! kill -0 $player_pid 2>/dev/null" || fail "the game did not end"
    local status=0
    wait "$player_pid" || status=$?
    player_pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/stderr")"
    echo "ok   the game ended"
}
