# What the scripts' tests share: failing with a reason, and waiting for a condition rather than
# for a time, by the shell tests' own wait. Sourced by the tests in this folder.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/tests/desktops/Common.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for WHAT COMMAND...: polls COMMAND until it holds; past a minute, fails saying WHAT.
wait_for() {
    local what=$1
    shift
    within 60 "$@" || fail "timed out waiting for $what"
}
