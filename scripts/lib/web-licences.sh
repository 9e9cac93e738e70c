# THIRD-PARTY.txt of the site: the licences of everything the module holds besides our own code,
# packaging/web/THIRD-PARTY.in filled from the facts gathered here, each text read from its
# source when the file is written, checked against the link's report. Sourced by
# scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The static libraries a link of the game may take code from, by the section of THIRD-PARTY.txt
# that covers them: Qt's (1 and 2) and emscripten's system libraries (3: emscripten's own code
# and dlmalloc; 4: libc, which is musl with emscripten's additions; 5: LLVM's runtime). A link
# that takes code from any other library of Qt's or emscripten's needs a new section first.
web_covered_libraries=(
    1:libQt6Core 1:libQt6Gui 1:libQt6Widgets 1:libqwasm
    2:libQt6BundledZLIB 2:libQt6BundledLibpng 2:libQt6BundledHarfbuzz 2:libQt6BundledFreetype
    2:libQt6BundledPcre2
    3:libdlmalloc 3:libbulkmemory 3:libGL-webgl2-getprocaddr 3:libstubs 3:libnoexit
    3:libembind-rtti 3:libhtml5 3:libfetch 3:libsockets 3:libal
    4:libc
    5:libc++-except 5:libc++abi-except 5:libunwind-except 5:libcompiler_rt-wasm-sjlj
    5:libc++ 5:libc++abi 5:libcompiler_rt
)

# web_check_link WHY_EXTRACT: fails, naming them, if a link's --why-extract report (wasm-ld's
# list of the archive members it took) shows code from a library of Qt's or emscripten's that
# web_covered_libraries does not list.
web_check_link() {
    local library uncovered=() entry covered
    while read -r library; do
        covered=
        for entry in "${web_covered_libraries[@]}"; do
            [ "${entry#*:}" = "$library" ] && covered=1
        done
        [ -n "$covered" ] || uncovered+=("$library")
    done < <(awk -F'\t' -v qt="$web_qt_prefix/" -v sysroot=/usr/share/emscripten/cache/sysroot/ '
                 NR > 1 { for (i = 1; i <= 2; i++) {
                              member = $i
                              if (member !~ /\.a\(/) continue
                              if (index(member, qt) != 1 && index(member, sysroot) != 1) continue
                              sub(/\.a\(.*/, "", member)
                              sub(/.*\//, "", member)
                              print member } }' "$1" | sort -u)
    [ ${#uncovered[@]} -eq 0 ] || {
        echo "web_third_party: the link takes code from ${uncovered[*]}, which THIRD-PARTY.txt does not cover" >&2
        return 1
    }
}

# web_dep5_licences COPYRIGHT SECTION: the licences that the Files paragraphs on standard input
# name, each as the stand-alone paragraph of COPYRIGHT gives it, with the full text from the
# toolchain system's common-licenses where the paragraph points there; a licence already given
# in an earlier section is named with that section. Records what it gives in web_shown_licences,
# so the sections are gathered in their order.
declare -gA web_shown_licences
web_dep5_licences() {
    local copyright=$1 section=$2 names name body paragraph common
    names=$(dep5_licence_names) || return 1
    while IFS=$'\t' read -r name body; do
        [ -n "$name" ] || continue
        if [ -n "${web_shown_licences[$name]:-}" ]; then
            printf '\nLicense: %s\n as given above, in section %s.\n' "$name" "${web_shown_licences[$name]}"
            continue
        fi
        if ! paragraph=$(dep5_licence "$copyright" "$name"); then
            [ "$body" = 1 ] && continue
            echo "web_third_party: no text of the licence $name in $copyright" >&2
            return 1
        fi
        printf '\n%s\n' "$paragraph"
        common=$(sed -n 's|.*/usr/share/common-licenses/\([A-Za-z0-9.+-]*\).*|\1|p' <<<"$paragraph" | head -1)
        if [ -n "$common" ]; then
            [ -f "$web_root/usr/share/common-licenses/$common" ] || {
                echo "web_third_party: no $web_root/usr/share/common-licenses/$common" >&2
                return 1
            }
            printf '\nThe text of /usr/share/common-licenses/%s in Debian 13:\n\n' "$common"
            cat "$web_root/usr/share/common-licenses/$common"
        fi
        web_shown_licences[$name]=$section
    done <<<"$names"
}

# Where the texts come from besides Qt's source: the toolchain system's emscripten and its
# copyright file, and the Qt plugin and start-up file whose licences section 1 names.
web_emscripten=$web_root/usr/share/emscripten
web_em_copyright=$web_root/usr/share/doc/emscripten/copyright
web_qt_plugin=src/plugins/platforms/wasm
web_qt_resource_init=src/corelib/Qt6CoreResourceInit.in.cpp
# A source file of each LLVM library that the link takes code from; the text quotes the first's
# head.
web_llvm_sources=(libcxx/src/new.cpp libcxxabi/src/cxa_exception.cpp
                  libunwind/src/Unwind-wasm.c compiler-rt/lib/builtins/multi3.c)
web_third_party_template=$root_dir/packaging/web/THIRD-PARTY.in

# web_third_party QT_SOURCE [WHY_EXTRACT]: THIRD-PARTY.txt of the browser build on standard
# output (UTF-8, LF): the licence of everything in tarnivel.wasm, tarnivel.js and qtloader.js
# besides our own code, each text taken from its source at build time: Qt's from QT_SOURCE, the
# unpacked qt6-base source the cached Qt was built from, emscripten's and its libraries' from
# the toolchain system, the font's from this machine's package. Given the game's link report
# (wasm-ld --why-extract), it first checks that the text covers every library the link took
# code from. It fails, saying why, where a text, a fact or a part is missing.
# web_third_party QT_SOURCE [WHY_EXTRACT [MODULE]]: the text for the module MODULE.wasm with
# MODULE.js (tarnivel by default), built against the Qt that web_qt_* name.
web_third_party() { third_party_with_notes web_third_party_text "$@"; }

# web_third_party_text QT_SOURCE [WHY_EXTRACT [MODULE]]: the text, in third_party_notes, checked.
web_third_party_text() {
    local -A facts=([module]=${3:-tarnivel})
    set -- "${@:1:2}"
    web_shown_licences=()
    web_licence_checks "$@" && web_licence_qt_facts "$1" && web_licence_emscripten_facts &&
        render_template "$web_third_party_template" facts >"$third_party_notes/text" &&
        third_party_check web_third_party "$third_party_notes/text" \
            "$third_party_notes/qt_parts.names" "1. Qt $web_qt_version" \
            "2. The code from other projects" "3. Emscripten's runtime" "4. musl" \
            "5. LLVM's runtime libraries" "6. The font Liberation Sans"
}

# web_licence_checks QT_SOURCE [WHY_EXTRACT]: what the text says of its sources holds: the files
# are there, LLVM's and the plugin's files carry the licences it names, the link takes code
# from no library it leaves out, and each feature that brings a part of Qt's in is on in the
# build the game links, and not the system's.
web_licence_checks() {
    local qt=$1 why_extract=${2:-} cache=$web_qt_work/build/CMakeCache.txt file
    for file in "$qt/$web_qt_plugin/qtloader.js" "$qt/$web_qt_resource_init" "$cache" \
                "$web_emscripten/system/lib/libc/musl/VERSION" ${why_extract:+"$why_extract"}; do
        [ -f "$file" ] || { echo "web_third_party: no $file" >&2; return 1; }
    done
    for file in "${web_llvm_sources[@]/#/$web_emscripten/system/lib/}"; do
        grep -q -x -F '// SPDX-License-Identifier: Apache-2.0 WITH LLVM-exception' "$file" || {
            echo "web_third_party: $file is not there or not under LLVM's licence" >&2
            return 1
        }
    done
    local licences
    licences=$(web_qt_plugin_licences "$qt")
    [ "$licences" = 'SPDX-License-Identifier: LicenseRef-Qt-Commercial OR GPL-3.0-only' ] || {
        echo "web_third_party: the files of $web_qt_plugin say otherwise: $licences" >&2
        return 1
    }
    if [ -n "$why_extract" ]; then
        web_check_link "$why_extract" || return 1
    fi
    local entry feature
    while read -r entry feature; do
        qt_option_bundles "$feature" "${web_qt_options[@]}" && [ "$feature" != always ] || continue
        grep -qx "FEATURE_$feature:BOOL=ON" "$cache" && ! grep -qx "FEATURE_system_$feature:BOOL=ON" "$cache" || {
            echo "web_third_party: the Qt build in $web_qt_work has no bundled $feature" >&2
            return 1
        }
    done < <(qt_attributions_of web)
}

# web_qt_plugin_licences QT_SOURCE: the licences that the wasm plugin's files name, each once.
web_qt_plugin_licences() {
    grep -h -o 'SPDX-License-Identifier: .*' "$1/$web_qt_plugin"/*.cpp "$1/$web_qt_plugin"/*.h \
        "$1/$web_qt_plugin/qtloader.js" | sort -u
}

# web_licence_qt_facts QT_SOURCE: the facts of section 1 and 2, into the caller's facts.
web_licence_qt_facts() {
    local qt=$1
    facts[tarnivel_version]=$tarnivel_version
    facts[qt_version]=$web_qt_version
    facts[plugin]=$web_qt_plugin
    facts[resource_init]=$web_qt_resource_init
    third_party_qt_facts "$qt" web web_qt_options LICENSES "${web_qt_patches[@]}" &&
        third_party_fact plugin_licences web_qt_plugin_licences "$qt" &&
        third_party_fact wasm_copyright web_qt_plugin_copyright "$qt" &&
        third_party_piece resource_init_copyright third_party_c_copyright "$qt/$web_qt_resource_init"
}

# web_qt_plugin_copyright QT_SOURCE: the copyright that Debian's copyright file gives the plugin.
web_qt_plugin_copyright() {
    awk -v file="$web_qt_plugin/main.cpp" '
        /^Files:/ {on = 0} $0 ~ "(^Files:| )" file "$" {on = 1}
        on && sub(/^Copyright: /, "") {print; exit}' "$1/debian/copyright"
}

# web_licence_emscripten_facts: the facts of sections 3, 4 and 5, into the caller's facts, from
# the toolchain system's emscripten package; each section's licences after the earlier ones'.
web_licence_emscripten_facts() {
    local em=$web_emscripten copyright=$web_em_copyright notes=$third_party_notes
    local llvm=(system/lib/libcxx/ system/lib/libcxxabi/ system/lib/libunwind/ system/lib/compiler-rt/)
    facts[em_has_licence]=no
    if [ -f "$em/LICENSE" ]; then
        facts[em_has_licence]=yes
        facts[em_licence]=$em/LICENSE
    fi
    third_party_fact em_version cat "$em/emscripten-version.txt" &&
        third_party_fact em_debian_version dpkg-query --admindir="$web_root/var/lib/dpkg" \
            -W -f='${Version}' emscripten &&
        third_party_piece em_paragraphs dep5_paragraphs "$copyright" '*' src/library.js \
            system/lib/dlmalloc.c &&
        third_party_piece dlmalloc_notice lines_from_to "$em/system/lib/dlmalloc.c" \
            '^ This is a version (aka dlmalloc)' 'comments, complaints' &&
        third_party_piece em_licences web_dep5_licences "$copyright" 3 <"$notes/em_paragraphs" &&
        third_party_fact musl_version cat "$em/system/lib/libc/musl/VERSION" &&
        third_party_file musl_copyright "$em/system/lib/libc/musl/COPYRIGHT" &&
        third_party_piece musl_paragraphs dep5_paragraphs "$copyright" system/lib/libc/musl/ &&
        third_party_piece musl_licences web_dep5_licences "$copyright" 4 <"$notes/musl_paragraphs" &&
        third_party_piece llvm_notice web_llvm_notice "$em/system/lib/${web_llvm_sources[0]}" &&
        third_party_piece llvm_paragraphs dep5_paragraphs "$copyright" "${llvm[@]}" &&
        third_party_piece llvm_licences web_dep5_licences "$copyright" 5 <"$notes/llvm_paragraphs"
}

# web_llvm_notice FILE: the head of an LLVM source file, from the project's name to its licence.
web_llvm_notice() {
    local notice
    notice=$(lines_from_to "$1" 'Part of the LLVM Project' 'SPDX-License-Identifier') &&
        sed 's|^// ||' <<<"$notice"
}
