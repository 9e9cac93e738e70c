# What the THIRD-PARTY.txt of the Windows build and that of the browser build share: the
# headings, the quoting of Debian's copyright files, the sections of the code Qt carries from
# other projects, our patches to Qt and the font's section. Sourced by scripts/lib/windows.sh
# and scripts/lib/web.sh; each text is read from its source when the file is written.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

third_party_rule='================================================================================'

# third_party_heading TITLE: a section's title between two rules.
third_party_heading() { printf '\n%s\n%s\n%s\n\n' "$third_party_rule" "$1" "$third_party_rule"; }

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
# copy of what FEATURE brings ("-": what Core or Gui always hold).
qt_option_bundles() {
    local feature=$1 option
    shift
    [ "$feature" = - ] && return 0
    for option in "$@"; do
        case "$option" in
            -DFEATURE_$feature=OFF | -DFEATURE_system_$feature=ON) return 1 ;;
        esac
    done
}

# third_party_qt_parts QT_SOURCE OUTPUT ATTRIBUTIONS OPTIONS [LICENCE_DIR]: the sections of the
# parts that ATTRIBUTIONS (the name of an array of FEATURE ENTRY pairs) lists and OPTIONS (the
# name of the Qt build's option array) leaves in, written to OUTPUT by cmake/QtAttributions.cmake,
# with their names one a line in OUTPUT.names.
third_party_qt_parts() {
    local qt=$1 output=$2 licence_dir=${5:-}
    local -n attributions=$3 options=$4
    local entries=() index
    for ((index = 0; index < ${#attributions[@]}; index += 2)); do
        qt_option_bundles "${attributions[index]}" "${options[@]}" &&
            entries+=("${attributions[index + 1]}")
    done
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

# third_party_font PROGRAM: the font's section after its heading: the faces PROGRAM embeds, from
# this machine's fonts-liberation2.
third_party_font() {
    local font_version
    font_version=$(dpkg-query -W -f='${Version}' fonts-liberation2) || return 1
    cat <<FONT
Liberation Sans comes from Debian's package fonts-liberation2, version $font_version.
$1 holds the package's regular and bold Liberation Sans, its files as they are,
unmodified. The package's copyright file says:

FONT
    dep5_files_paragraph "$third_party_font_copyright"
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
