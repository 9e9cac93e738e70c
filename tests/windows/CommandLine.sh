#!/usr/bin/env bash
# The game's answers to --help and --version: one line on the standard output and status 0, with
# no display to reach; any other argument is left alone and the game starts as without it.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect WHAT STATUS OUT_PATTERN ERR_PATTERN ARGUMENTS...: the game run with no display; its
# status, its one line of standard output (or none, for an empty pattern) and of error output.
expect() {
    local what=$1 want_status=$2 out_pattern=$3 err_pattern=$4
    shift 4
    local status=0
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$game" "$@") \
        >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [ "$status" -ne "$want_status" ] ||
        { [ -z "$out_pattern" ] && [ -s "$work/out" ]; } ||
        { [ -n "$out_pattern" ] && { [ "$(wc -l <"$work/out")" -ne 1 ] || ! grep -qE "^$out_pattern\$" "$work/out"; }; } ||
        { [ -z "$err_pattern" ] && [ -s "$work/err" ]; } ||
        { [ -n "$err_pattern" ] && ! grep -qE "^$err_pattern\$" "$work/err"; }; then
        echo "FAIL $what: status $status; out:"
        cat "$work/out"
        echo "err:"
        cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $what"
    fi
}

usage='Usage: tarnivel \[--help \| --version\]  \(the game takes no other arguments\)'
expect "--help" 0 "$usage" "" --help
expect "--version" 0 "tarnivel 1\.0\.0" "" --version
expect "the first of the two answers" 0 "tarnivel 1\.0\.0" "" --version --help
expect "after arguments of Qt's" 0 "$usage" "" -platform offscreen --help
# Anything else starts the game, which here finds no display.
expect "an unknown argument" 1 "" "tarnivel: no display to open: .*" --helpme
expect "a near miss" 1 "" "tarnivel: no display to open: .*" -help

[ "$failures" -eq 0 ]
