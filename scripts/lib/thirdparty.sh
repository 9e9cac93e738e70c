# What the THIRD-PARTY.txt of the Windows build and that of the browser build share: the facts
# their templates are filled from (the quoting of Debian's copyright files, the sections of the
# code Qt carries from other projects, our patches to Qt, the font), the temporary folder the
# pieces are gathered in, and the check of the result. Sourced by scripts/lib/windows-licences.sh
# and scripts/lib/web.sh; each text is read from its source when the file is written.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/template.sh"
source "$root_dir/scripts/lib/qt-attributions.sh"

# third_party_with_notes FUNCTION ARG...: FUNCTION ARG... in a subshell whose third_party_notes
# is a temporary folder, removed however FUNCTION ends: returning, failing or interrupted.
third_party_with_notes() (
    third_party_notes=$(mktemp -d) || exit 1
    trap 'rm -rf "$third_party_notes"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    "$@"
)

# The facts of a template, by the caller's "local -A facts", in which these set them; each fails,
# naming the fact, where it comes out empty or its source is missing.
# third_party_fact NAME COMMAND...: COMMAND's output, less its trailing newlines.
third_party_fact() {
    local value
    value=$("${@:2}") && [ -n "$value" ] || { echo "THIRD-PARTY.txt: no fact $1 from ${*:2}" >&2; return 1; }
    facts[$1]=$value
}
# third_party_file NAME FILE: FILE, to be included as it is.
third_party_file() {
    [ -f "$2" ] || { echo "THIRD-PARTY.txt: no $2 for the fact $1" >&2; return 1; }
    facts[$1]=$2
}
# third_party_piece NAME COMMAND...: COMMAND's output, byte for byte, to be included.
third_party_piece() {
    "${@:2}" >"$third_party_notes/$1" || { echo "THIRD-PARTY.txt: no piece $1 from ${*:2}" >&2; return 1; }
    facts[$1]=$third_party_notes/$1
}

# lines_from_to FILE FIRST LAST: FILE's lines from the first matching FIRST to the next matching
# LAST; fails where there are none, so a changed file is noticed rather than quoted half.
lines_from_to() {
    local text
    text=$(sed -n "/$2/,/$3/p" "$1") && [ -n "$text" ] || {
        echo "No text from /$2/ to /$3/ in $1" >&2
        return 1
    }
    printf '%s\n' "$text"
}

# dep5_files_paragraph FILE: the "Files: *" paragraph of a machine-readable Debian copyright file
# as plain text, its continuation lines unindented and its "." lines blank.
dep5_files_paragraph() {
    awk '/^Files: \*$/ {on = 1; next}
         on && /^$/ {exit}
         on && /^ \.$/ {print ""; next}
         on && /^ / {print substr($0, 2); next}
         on {print}' "$1"
}

# qt_option_bundles FEATURE OPTION...: whether a static Qt configured with OPTIONS holds its own
# copy of what FEATURE brings (as qt_attributions marks them: "always" does, "-" does not).
qt_option_bundles() {
    local feature=$1 option
    shift
    [ "$feature" = always ] && return 0
    [ "$feature" = - ] && return 1
    for option in "$@"; do
        case "$option" in
            -DFEATURE_$feature=OFF | -DFEATURE_system_$feature=ON) return 1 ;;
        esac
    done
}

# qt_attributions_of BUILD: the rows of qt_attributions, one a line, as "ENTRY FEATURE" with
# BUILD's column (a name of qt_attribution_columns) for FEATURE.
qt_attributions_of() {
    local column=0 name index
    for name in "${qt_attribution_columns[@]}"; do
        column=$((column + 1))
        [ "$name" = "$1" ] && break
    done
    [ "$name" = "$1" ] || { echo "qt_attributions has no column $1" >&2; return 1; }
    local width=$((${#qt_attribution_columns[@]} + 1))
    [ $((${#qt_attributions[@]} % width)) -eq 0 ] || {
        echo "qt_attributions has a row without its $width columns" >&2
        return 1
    }
    for ((index = 0; index < ${#qt_attributions[@]}; index += width)); do
        printf '%s %s\n' "${qt_attributions[index]}" "${qt_attributions[index + column]}"
    done
}

# third_party_qt_parts QT_SOURCE OUTPUT BUILD OPTIONS [LICENCE_DIR]: the sections of the parts
# that BUILD's column of qt_attributions brings in and OPTIONS (the name of the Qt build's option
# array) leaves in, written to OUTPUT by cmake/QtAttributions.cmake, with their names one a line
# in OUTPUT.names.
third_party_qt_parts() {
    local qt=$1 output=$2 licence_dir=${5:-} rows entry feature entries=()
    local -n options=$4
    rows=$(qt_attributions_of "$3") || return 1
    while read -r entry feature; do
        qt_option_bundles "$feature" "${options[@]}" && entries+=("$entry")
    done <<<"$rows"
    cmake -DQT_SOURCE="$qt" -DENTRIES="$(IFS=';'; echo "${entries[*]}")" \
        ${licence_dir:+-DLICENCE_DIR="$licence_dir"} \
        -DOUTPUT="$output" -P "$root_dir/cmake/QtAttributions.cmake"
}

# third_party_names_list NAMES: the parts' names from NAMES (one a line) as a list in the
# file's contents, wrapped and indented under its item.
third_party_names_list() {
    awk 'NR > 1 {printf ", "} {printf "%s", $0} END {print ""}' "$1" |
        fold -s -w 86 | sed 's/ *$//; s/^/     /'
}

# third_party_qt_patches PATCH...: each patch's name and what it is for, its opening paragraph.
third_party_qt_patches() {
    local fix
    for fix in "$@"; do
        [ -f "$fix" ] || { echo "No patch $fix" >&2; return 1; }
        printf '\n  %s:\n' "$(basename "$fix")"
        sed '/^$/q' "$fix" | sed '/^$/d; s/^/    /'
    done
}

# third_party_qt_debian_version QT_SOURCE: the Debian version of the unpacked qt6-base source.
third_party_qt_debian_version() { sed -n '1s/^qt6-base (\([^)]*\)).*/\1/p' "$1/debian/changelog"; }

# third_party_qt_copyright QT_SOURCE: the copyright that Debian's copyright file gives the whole.
third_party_qt_copyright() {
    awk '/^Files: \*$/ {on = 1} on && sub(/^Copyright: /, "") {print; exit}' "$1/debian/copyright"
}

third_party_font_copyright=/usr/share/doc/fonts-liberation2/copyright

# third_party_qt_facts QT_SOURCE BUILD OPTIONS LICENCE_DIR PATCH...: the facts both templates
# take from Qt's source (QT_SOURCE, the unpacked qt6-base source the build's Qt was built from,
# its parts as BUILD's column of qt_attributions and OPTIONS give them, LICENCE_DIR as
# third_party_qt_parts takes it, "" for none), from our PATCHes to it and from this machine's
# fonts-liberation2, whose faces the program embeds.
third_party_qt_facts() {
    local qt=$1 build=$2 options=$3 licence_dir=$4
    shift 4
    third_party_qt_parts "$qt" "$third_party_notes/qt_parts" "$build" "$options" "$licence_dir" &&
        facts[qt_parts]=$third_party_notes/qt_parts &&
        third_party_piece qt_part_names third_party_names_list "$third_party_notes/qt_parts.names" &&
        third_party_fact qt_debian_version third_party_qt_debian_version "$qt" &&
        third_party_fact qt_copyright third_party_qt_copyright "$qt" &&
        third_party_piece qt_patches third_party_qt_patches "$@" &&
        third_party_file lgpl "$qt/LICENSES/LGPL-3.0-only.txt" &&
        third_party_piece bsd third_party_bsd_text "$qt/LICENSES/BSD-3-Clause.txt" &&
        third_party_fact font_version dpkg-query -W -f='${Version}' fonts-liberation2 &&
        third_party_piece font_copyright dep5_files_paragraph "$third_party_font_copyright"
}

# third_party_bsd_text FILE: Qt's BSD 3-clause text, less its opening line of placeholders.
third_party_bsd_text() { [ -f "$1" ] && sed '1{/<year>/d}' "$1" | sed '1{/^$/d}'; }

# third_party_c_copyright FILE: the copyright lines of a C or C++ file's head comment.
third_party_c_copyright() { sed -n 's|^// \(Copyright .*\)|\1|p' "$1"; }

# third_party_check WHO TEXT NAMES HEADING...: TEXT on standard output if it holds each HEADING
# once at the start of a line (every section once) and a section for each part named
# in NAMES, one a line; else fails, saying what is wrong, in WHO's name.
third_party_check() {
    local who=$1 text=$2 names=$3 heading name missing=0
    shift 3
    for heading in "$@"; do
        [ "$(grep -c "^${heading//./\\.}" "$text")" -eq 1 ] || {
            echo "$who: section \"$heading\" is not there once" >&2
            missing=1
        }
    done
    while IFS= read -r name; do
        grep -q -x -F -- "$name" "$text" || {
            echo "$who: no section for $name" >&2
            missing=1
        }
    done <"$names"
    [ $missing -eq 0 ] && cat "$text"
}

# dep5_paragraphs FILE ENTRY...: the paragraphs of a machine-readable Debian copyright file,
# as the file writes them, whose Files field lists one of the ENTRYs, or for an ENTRY ending in
# "/" a path under it; in the file's order, a blank line between. Fails if an ENTRY has none.
dep5_paragraphs() {
    local file=$1
    shift
    awk -v entries="$*" '
        BEGIN { RS = ""; wanted = split(entries, want, " ") }
        {
            count = split($0, line, "\n")
            if (line[1] !~ /^Files:/) next
            files = substr(line[1], 7)
            for (i = 2; i <= count && line[i] ~ /^[ \t]/; i++) files = files " " line[i]
            listed = split(files, path, " ")
            keep = 0
            for (w = 1; w <= wanted; w++)
                for (p = 1; p <= listed; p++)
                    if (path[p] == want[w] || (want[w] ~ /\/$/ && index(path[p], want[w]) == 1)) {
                        keep = 1
                        found[w] = 1
                    }
            if (keep) {
                if (shown++) print ""
                print
            }
        }
        END {
            for (w = 1; w <= wanted; w++)
                if (!found[w]) {
                    print "No paragraph for " want[w] " in " FILENAME > "/dev/stderr"
                    failed = 1
                }
            exit failed
        }' "$file"
}

# dep5_licence_names: the licences that the Files paragraphs on standard input name, each once,
# one a line with a tab and 1 where a paragraph gives its text itself, 0 where it names it
# alone. "A or B", "A and B" and "A with X exception" name A and B.
dep5_licence_names() {
    awk 'BEGIN { RS = "" }
         {
             count = split($0, line, "\n")
             for (i = 1; i <= count; i++) {
                 if (line[i] !~ /^License:/) continue
                 body = (i < count && line[i + 1] ~ /^ /) ? 1 : 0
                 names = substr(line[i], 9)
                 gsub(/ with [^ ]+ exception/, "", names)
                 gsub(/[()]/, " ", names)
                 gsub(/ or | and /, "\n", names)
                 listed = split(names, name, "\n")
                 for (n = 1; n <= listed; n++) {
                     gsub(/^ +| +$/, "", name[n])
                     if (name[n] == "") continue
                     if (!(name[n] in seen) || body > seen[name[n]]) seen[name[n]] = body
                     if (!(name[n] in order)) order[name[n]] = ++names_count
                 }
             }
         }
         END { for (n in order) ordered[order[n]] = n
               for (i = 1; i <= names_count; i++) printf "%s\t%d\n", ordered[i], seen[ordered[i]] }'
}

# dep5_licence FILE NAME: the file's stand-alone License paragraph for NAME, as it writes it;
# fails where there is none.
dep5_licence() {
    awk -v name="$2" '
        BEGIN { RS = "" }
        {
            split($0, line, "\n")
            head = line[1]
            if (head !~ /^License:/) next
            sub(/^License: */, "", head)
            if (head == name) { print; found = 1; exit }
        }
        END { exit !found }' "$1"
}
