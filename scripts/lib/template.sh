# Fills a text template from named facts: the prose stays in the template, the facts come from
# the build. Sourced by scripts/lib/thirdparty.sh and by its test.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A template's lines are written as they stand, except:
#   # ...            a comment of the template's own (its purpose, its licence), left out;
#   @include NAME@   alone on a line: the file whose path is the fact NAME, byte for byte;
#   @if NAME@, @else@, @end@   alone on a line: the lines between written only where the fact
#                    NAME is yes (or, after @else@, no); they do not nest;
#   @NAME@           anywhere else in a line: the fact NAME's value.
# A field the facts do not hold, an empty fact, an include that is no file and an @if whose fact
# is neither yes nor no fail, naming the field and the template's line; so does a fact that no
# field of the template names. What came before a fault is written: write to a file and keep it
# only where this succeeds.

# render_template TEMPLATE FACTS: TEMPLATE filled from FACTS (the name of an associative array of
# NAME to value) on standard output.
render_template() {
    local template=$1 line number=0 name value text branch='' taken=yes
    local -n template_facts=$2
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        case $line in
            '#'*) continue ;;
            @if\ *@)
                [ -z "$branch" ] || { template_fault "@if inside @if"; return 1; }
                template_value "${line:4:-1}" value || return 1
                case $value in
                    yes | no) branch=$value taken=$value ;;
                    *) template_fault "@if ${line:4:-1}@ is \"$value\", not yes or no"; return 1 ;;
                esac
                continue ;;
            @else@ | @end@)
                [ -n "$branch" ] || { template_fault "$line without @if"; return 1; }
                if [ "$line" = @else@ ]; then
                    [ "$branch" = yes ] && taken=no || taken=yes
                else
                    branch='' taken=yes
                fi
                continue ;;
        esac
        [ "$taken" = yes ] || continue
        if [[ $line =~ ^@include\ ([A-Za-z_][A-Za-z0-9_]*)@$ ]]; then
            name=${BASH_REMATCH[1]}
            template_value "$name" value || return 1
            [ -f "$value" ] || { template_fault "@include $name@: no file $value"; return 1; }
            cat "$value" || return 1
            continue
        fi
        text=''
        while [[ $line =~ @([A-Za-z_][A-Za-z0-9_]*)@ ]]; do
            name=${BASH_REMATCH[1]}
            template_value "$name" value || return 1
            text+=${line%%"@$name@"*}$value
            line=${line#*"@$name@"}
        done
        printf '%s\n' "$text$line"
    done <"$template"
    [ -z "$branch" ] || { template_fault "@if without @end"; return 1; }
    for name in "${!template_facts[@]}"; do
        grep -q -E "[@ ]$name@" "$template" || { template_fault "no field names the fact $name"; return 1; }
    done
}

# template_value NAME OUT: the fact NAME into the variable OUT; fails, naming it, where the facts
# do not hold it or hold it empty.
template_value() {
    [ -n "${template_facts[$1]+set}" ] || { template_fault "no fact $1"; return 1; }
    [ -n "${template_facts[$1]}" ] || { template_fault "the fact $1 is empty"; return 1; }
    printf -v "$2" '%s' "${template_facts[$1]}"
}

# template_fault WHAT: the fault, with the template and the line it is on (render_template's).
template_fault() { echo "render_template: $template:$number: $1" >&2; }
