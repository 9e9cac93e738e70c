#!/usr/bin/env bash
# Our patches to Qt's source are applied once each, in order, however often the source is asked
# for: also when a later patch changes the very lines of an earlier one, which then no longer
# reverses cleanly; and a source folder from before the record keeps the one patch it holds.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$root_dir/scripts/lib/apt.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnivel-qt-patches.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$root_dir/tests/scripts/TestSupport.sh"

# The fixture: a source of three lines; the first patch changes the middle one, the second
# changes it again.
fetch() { mkdir -p "$1/qt6-base-1" && printf 'one\ntwo\nthree\n' >"$1/qt6-base-1/file"; }
cat >"$work/first.patch" <<'PATCH'
# SPDX-FileCopyrightText: 2026 Tarnivel developers
--- a/file
+++ b/file
@@ -1,3 +1,3 @@
 one
-two
+two, once
 three
PATCH
cat >"$work/second.patch" <<'PATCH'
--- a/file
+++ b/file
@@ -1,3 +1,3 @@
 one
-two, once
+two, twice
 three
PATCH

# source_holds WORK LINE: the source under WORK is asked for with both patches, and its middle
# line is LINE.
source_holds() {
    local folder
    folder=$(patched_qt_source "$1" fetch "$work/first.patch" "$work/second.patch" 2>"$work/errors") ||
        fail "asking for the source failed: $(cat "$work/errors")"
    [ "$folder" = "$1/src/qt6-base-1" ] || fail "the source is said to be in $folder"
    [ "$(sed -n 2p "$folder/file")" = "$2" ] || fail "the middle line reads '$(sed -n 2p "$folder/file")', not '$2'"
}

for run in first second third; do
    source_holds "$work/fresh" "two, twice" || fail "the $run run"
done

# A folder patched before the record was kept, with the first patch alone.
fetch "$work/old/src" && patch -d "$work/old/src/qt6-base-1" -p1 -s <"$work/first.patch"
source_holds "$work/old" "two, twice"
source_holds "$work/old" "two, twice"
echo "ok"
