#!/usr/bin/env bash
# A cache entry is made once however many commands need it at once: while one makes it, another
# says in one line what it waits for, waits, and then uses the finished entry; a make that fails
# lets go of the lock, and the one waiting makes the entry itself.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnivel-cache-lock.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export TARNIVEL_CACHE=$work/cache
source "$root_dir/scripts/lib/cache.sh"

source "$root_dir/tests/scripts/TestSupport.sh"

entry=$TARNIVEL_CACHE/fake-entry
ready() { [ -f "$entry/.complete" ]; }
has_builds() { [ -s "$work/builds" ]; }
second_waits() { grep -qs Waiting "$work/second.err"; }

# The first make holds the lock until the second command has said that it waits, so the two
# overlap on every machine, however busy; it fails where told to.
make_entry() {
    echo "$1" >>"$work/builds"
    [ "$1" = first ] || { mkdir -p "$entry" && : >"$entry/.complete"; return; }
    wait_for "the second command to wait for the first one's build" second_waits
    [ "$first_fails" = no ] || return 1
    mkdir -p "$entry" && : >"$entry/.complete"
}
use() {
    cache_locked "$entry" ready make_entry "$1" >"$work/$1.out" 2>"$work/$1.err" || return 1
    ready && echo "$1" >>"$work/users"
}

# run_two FIRST_FAILS: the two commands, the second started once the first is building.
run_two() {
    first_fails=$1
    rm -rf "$TARNIVEL_CACHE" "$work"/builds "$work"/users "$work"/*.out "$work"/*.err
    use first &
    local first=$!
    wait_for "the first command to start building" has_builds
    use second &
    local second=$!
    wait "$first" || true
    wait "$second" || fail "the second command failed: $(cat "$work/second.err")"
    [ "$(grep -c . "$work/second.err")" -eq 1 ] ||
        fail "the one waiting should say so in one line; it said: $(cat "$work/second.err")"
    [ ! -s "$work/first.err" ] || fail "the first command should not wait: $(cat "$work/first.err")"
}

echo "Two commands at once, the first building"
run_two no
[ "$(cat "$work/builds")" = first ] || fail "one build expected, got: $(tr '\n' ' ' <"$work/builds")"
[ "$(sort "$work/users" | tr '\n' ' ')" = "first second " ] ||
    fail "both commands should use the entry; used by: $(tr '\n' ' ' <"$work/users")"

echo "Two commands at once, the first build failing"
run_two yes
[ "$(tr '\n' ' ' <"$work/builds")" = "first second " ] ||
    fail "the second command should build after the first failed; builds: $(tr '\n' ' ' <"$work/builds")"
[ "$(cat "$work/users")" = second ] || fail "only the second should use the entry"

echo "A third command finds the entry made and neither builds nor waits"
use third
[ "$(grep -c . "$work/builds")" -eq 2 ] && [ ! -s "$work/third.err" ] || fail "the made entry was not taken as it is"
echo "PASS"
