# THIRD-PARTY.txt of the Windows zip and installer: the licences of everything tarnivel.exe
# holds besides our own code, packaging/windows/THIRD-PARTY.in filled from the facts gathered
# here. Sourced by scripts/lib/windows.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/thirdparty.sh"

windows_third_party_template=$root_dir/packaging/windows/THIRD-PARTY.in

# windows_third_party QT_SOURCE: THIRD-PARTY.txt on standard output (UTF-8, LF): the licence of
# everything in tarnivel.exe besides our own code, each text taken from its source at build time:
# Qt's from QT_SOURCE, the unpacked qt6-base source it was built from, the compiler's runtime
# libraries' and the font's from their Debian packages on this machine. It fails, saying why,
# where a text, a fact or a part is missing.
windows_third_party() { third_party_with_notes windows_third_party_text "$1"; }

# windows_licence_facts QT_SOURCE: every fact of the template, into the caller's facts.
windows_licence_facts() {
    local qt=$1 entry_point=src/entrypoint/qtentrypoint_win.cpp
    local gcc_copyright=/usr/share/doc/gcc-mingw-w64-base/copyright
    facts[tarnivel_version]=$tarnivel_version
    facts[qt_version]=$windows_qt_version
    facts[entry_point]=$entry_point
    third_party_qt_facts "$qt" windows windows_qt_options "" "${windows_qt_patches[@]}" &&
        third_party_piece entry_point_copyright third_party_c_copyright "$qt/$entry_point" &&
        third_party_file gpl2 "$qt/LICENSES/GPL-2.0-or-later.txt" &&
        third_party_fact mingw_version dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev &&
        third_party_file mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright &&
        third_party_fact gcc_version dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix &&
        third_party_piece gcc_runtime_libraries lines_from_to "$gcc_copyright" \
            '^The following runtime libraries are licensed' '^ - libvtv$' &&
        third_party_piece gcc_exception lines_from_to "$gcc_copyright" \
            '^GCC RUNTIME LIBRARY EXCEPTION$' 'copyleft requirements of the license of GCC\.$'
}

# windows_third_party_text QT_SOURCE: the text, in third_party_notes, checked.
windows_third_party_text() {
    local -A facts=()
    windows_licence_facts "$1" &&
        render_template "$windows_third_party_template" facts >"$third_party_notes/text" &&
        third_party_check windows_third_party "$third_party_notes/text" \
            "$third_party_notes/qt_parts.names" "1. Qt $windows_qt_version" \
            "2. The code from other projects" "3. The MinGW-w64 runtime" \
            "4. GCC's runtime libraries" "5. The font Liberation Sans"
}
