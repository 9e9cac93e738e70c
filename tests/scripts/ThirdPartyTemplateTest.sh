#!/usr/bin/env bash
# The template renderer of THIRD-PARTY.txt writes a small fixture's facts byte for byte and
# fails, naming it, on a field without a fact and on each other fault of facts or template; the
# folder its pieces are gathered in is gone however the gathering ends.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
set -m   # the interrupted gathering below in a process group of its own
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$root_dir/scripts/lib/thirdparty.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnivel-template.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$root_dir/tests/scripts/TestSupport.sh"

# The fixture: a comment, two fields on one line, an included file without a final newline
# (the next line follows it directly, as cat would write it) and both branches of a choice.
cat >"$work/template" <<'TEMPLATE'
# the template's own comment, left out
Version @version@ of @name@, mail to a@b.
@include piece@
@if licence@
LICENSE: @licence_file@
@else@
no LICENSE
@end@
end
TEMPLATE
printf 'piece line\nlast, unended' >"$work/piece"
printf 'Version 1.2 of Qt, mail to a@b.\npiece line\nlast, unendedLICENSE: /x/LICENSE\nend\n' \
    >"$work/expected-yes"
printf 'Version 1.2 of Qt, mail to a@b.\npiece line\nlast, unendedno LICENSE\nend\n' \
    >"$work/expected-no"

# fixture_facts: the facts the fixture names, all present.
fixture_facts() {
    facts=([version]=1.2 [name]=Qt [piece]="$work/piece" [licence]=yes [licence_file]=/x/LICENSE)
}

declare -A facts
for choice in yes no; do
    fixture_facts
    facts[licence]=$choice
    render_template "$work/template" facts >"$work/out" || fail "the fixture ($choice) did not render"
    cmp -s "$work/out" "$work/expected-$choice" || fail "the fixture ($choice) came out otherwise: $(cat -A "$work/out")"
done

# Each case: what is done to the fixture's facts, and the message the renderer must give.
cases=(
    'unset "facts[version]"'        'template:2: no fact version'
    'facts[name]='                  'template:2: the fact name is empty'
    'facts[piece]=$work/none'       "template:3: @include piece@: no file $work/none"
    'facts[licence]=maybe'          'template:4: @if licence@ is "maybe", not yes or no'
    'facts[stale]=1'                'no field names the fact stale'
)
for ((index = 0; index < ${#cases[@]}; index += 2)); do
    fixture_facts
    eval "${cases[index]}"
    if render_template "$work/template" facts >"$work/out" 2>"$work/err"; then
        fail "rendered although ${cases[index]}"
    fi
    grep -q -F -- "${cases[index + 1]}" "$work/err" ||
        fail "after ${cases[index]}, the renderer said: $(cat "$work/err")"
done

# A fact that a gathering step finds empty fails in its name, before any rendering.
if third_party_fact qt_copyright true 2>"$work/err"; then fail "an empty fact was taken"; fi
grep -q 'no fact qt_copyright' "$work/err" || fail "an empty fact was reported as: $(cat "$work/err")"

# The pieces' folder is gone after the gathering returns, fails or is stopped by SIGTERM (the
# stopped one removes it in its own time, its caller may be gone already).
started() { [ -s "$work/notes" ] && [ -e "$(cat "$work/notes")/piece" ]; }
removed() { [ ! -e "$(cat "$work/notes")" ]; }
gather() {
    echo "$third_party_notes" >"$work/notes"
    touch "$third_party_notes/piece"
    case $1 in
        returns) return 0 ;;
        fails) return 1 ;;
        waits) while :; do sleep 0.05; done ;;
    esac
}
for ending in returns fails waits; do
    rm -f "$work/notes"
    if [ "$ending" = waits ]; then
        third_party_with_notes gather waits &
        gatherer=$!
        wait_for "the gathering to start" started
        kill -TERM -- "-$gatherer"
        wait "$gatherer" && fail "the stopped gathering ended well"
        wait_for "the stopped gathering to remove its folder" removed
    else
        third_party_with_notes gather "$ending" || true
        [ -s "$work/notes" ] || fail "the gathering that $ending never ran"
        removed || fail "the pieces' folder stayed after the gathering $ending"
    fi
done
echo "The renderer and the pieces' folder behave"
