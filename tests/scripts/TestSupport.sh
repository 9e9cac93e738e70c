# What the scripts' tests share: failing with a reason, and waiting for a condition rather than
# for a time. Sourced by the tests in this folder.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for WHAT COMMAND...: polls COMMAND until it holds; past a minute, fails saying WHAT.
wait_for() {
    local what=$1 deadline=$((SECONDS + 60))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.05
    done
}
