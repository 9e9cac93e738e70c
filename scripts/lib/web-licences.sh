# THIRD-PARTY.txt of the site: the licences of everything the module holds besides our own code,
# each text read from its source when the file is written, checked against the link's report.
# Sourced by scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Code from other projects that Qt carries in its source and that this configuration builds into
# tarnivel.wasm: the Qt feature that brings it in ("-" where Core, Gui or the wasm platform
# plugin always hold it here) and its part in Qt's qt_attribution.json files, as
# cmake/QtAttributions.cmake reads them. A feature that web_qt_options turns off or takes from
# the system leaves its parts out, and web_third_party checks each named feature on in the Qt
# build's CMakeCache.txt. Left out although Qt's source describes them here: PCRE2's JIT
# compiler (sljit; PCRE2 compiles it for native processors only, and pcre2_jit_compile.c comes
# out empty), FreeType's own copy of zlib (Qt builds FreeType with FT_CONFIG_OPTION_SYSTEM_ZLIB,
# on Qt's zlib), forkfd (no processes), Pixman (ARM NEON only), the Vulkan, D3D12, X11, D-Bus,
# Android and macOS parts and Qt Test's (the game links no Qt Test).
web_qt_attributions=(
    -                  src/3rdparty/zlib/zlib
    png                src/3rdparty/libpng/libpng
    harfbuzz           src/3rdparty/harfbuzz-ng/harfbuzz-ng
    freetype           src/3rdparty/freetype/freetype=FTL:docs/FTL.TXT
    freetype           src/3rdparty/freetype/freetype-bdf
    freetype           src/3rdparty/freetype/freetype-pcf
    pcre2              src/3rdparty/pcre2/pcre2
    doubleconversion   src/3rdparty/double-conversion/doubleconversion
    textmarkdownreader src/3rdparty/md4c/md4c
    cborstreamreader   src/3rdparty/tinycbor/tinycbor
    easingcurve        src/3rdparty/easing/easing
    -                  src/3rdparty/blake2/blake2
    -                  src/3rdparty/md4/md4
    -                  src/3rdparty/md5/md5
    -                  src/3rdparty/sha1/sha1
    -                  src/3rdparty/sha3/sha3_endian
    -                  src/3rdparty/sha3/sha3_keccak
    -                  src/3rdparty/rfc6234/rfc6234
    -                  src/3rdparty/siphash/siphash
    -                  src/corelib/text/unicode-character-database
    -                  src/corelib/text/unicode-cldr
    mimetype_database  src/corelib/mimetypes/3rdparty/tika-mimetypes
    opengles2          src/gui/opengl/opengl-es2-headers
    -                  src/gui/painting/grayraster=FTL:../../3rdparty/freetype/docs/FTL.TXT
    -                  src/gui/painting/smooth-scaling-algorithm
    -                  src/gui/painting/xserverhelper
    pdf                src/gui/text/aglfn
    pdf                src/3rdparty/icc/icc-srgb-color-profile
    -                  util/gradientgen/webgradients
    -                  src/3rdparty/wasm/dejayvu
)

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
# in an earlier section is named with that section. Records what it gives in web_shown_licences.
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

# web_third_party QT_SOURCE [WHY_EXTRACT]: THIRD-PARTY.txt of the browser build on standard
# output (UTF-8, LF): the licence of everything in tarnivel.wasm, tarnivel.js and qtloader.js
# besides our own code, each text taken from its source at build time: Qt's from QT_SOURCE, the
# unpacked qt6-base source the cached Qt was built from, emscripten's and its libraries' from
# the toolchain system, the font's from this machine's package. Given the game's link report
# (wasm-ld --why-extract), it first checks that the text covers every library the link took
# code from. It fails, saying why, where a text or a part is missing.
web_third_party() {
    local qt=$1 why_extract=${2:-} notes
    local emscripten=$web_root/usr/share/emscripten
    local em_copyright=$web_root/usr/share/doc/emscripten/copyright
    local em_version em_debian_version musl_version qt_debian_version qt_copyright wasm_copyright
    local cache=$web_qt_work/build/CMakeCache.txt
    local plugin=src/plugins/platforms/wasm resource_init=src/corelib/Qt6CoreResourceInit.in.cpp
    # A source file of each LLVM library that the link takes code from, whose head the text quotes.
    local llvm_sources=(libcxx/src/new.cpp libcxxabi/src/cxa_exception.cpp
                        libunwind/src/Unwind-wasm.c compiler-rt/lib/builtins/multi3.c)
    local llvm_header=$emscripten/system/lib/${llvm_sources[0]}
    local dlmalloc=$emscripten/system/lib/dlmalloc.c
    local file
    for file in "$qt/$plugin/qtloader.js" "$qt/$resource_init" "$cache" \
                "$qt"/LICENSES/{LGPL-3.0-only,BSD-3-Clause}.txt "$em_copyright" \
                "$emscripten/emscripten-version.txt" "$emscripten/system/lib/libc/musl/COPYRIGHT" \
                "$emscripten/system/lib/libc/musl/VERSION" "$llvm_header" "$dlmalloc" \
                "$third_party_font_copyright" "${web_qt_patches[@]}" ${why_extract:+"$why_extract"}; do
        [ -f "$file" ] || { echo "web_third_party: no $file" >&2; return 1; }
    done
    for file in "${llvm_sources[@]}"; do
        grep -q -x -F '// SPDX-License-Identifier: Apache-2.0 WITH LLVM-exception' \
            "$emscripten/system/lib/$file" || {
            echo "web_third_party: $emscripten/system/lib/$file is not under LLVM's licence" >&2
            return 1
        }
    done
    # The text says the plugin is under the GPL 3 alone, as each of its files says today.
    local plugin_licences
    plugin_licences=$(grep -h -o 'SPDX-License-Identifier: .*' "$qt/$plugin"/*.cpp "$qt/$plugin"/*.h \
                          "$qt/$plugin/qtloader.js" | sort -u)
    [ "$plugin_licences" = 'SPDX-License-Identifier: LicenseRef-Qt-Commercial OR GPL-3.0-only' ] || {
        echo "web_third_party: the files of $plugin say otherwise: $plugin_licences" >&2
        return 1
    }
    if [ -n "$why_extract" ]; then
        web_check_link "$why_extract" || return 1
    fi
    qt_debian_version=$(third_party_qt_debian_version "$qt")
    qt_copyright=$(third_party_qt_copyright "$qt")
    wasm_copyright=$(awk -v file="$plugin/main.cpp" '
        /^Files:/ {on = 0} $0 ~ "(^Files:| )" file "$" {on = 1}
        on && sub(/^Copyright: /, "") {print; exit}' "$qt/debian/copyright")
    em_version=$(cat "$emscripten/emscripten-version.txt")
    musl_version=$(cat "$emscripten/system/lib/libc/musl/VERSION")
    em_debian_version=$(dpkg-query --admindir="$web_root/var/lib/dpkg" -W -f='${Version}' emscripten) ||
        return 1
    [ -n "$qt_debian_version" ] && [ -n "$qt_copyright" ] && [ -n "$wasm_copyright" ] || {
        echo "web_third_party: no version or copyright in $qt/debian" >&2
        return 1
    }

    # Each feature that brings a part in is on in the build the game links, and not the system's.
    local index feature
    for ((index = 0; index < ${#web_qt_attributions[@]}; index += 2)); do
        feature=${web_qt_attributions[index]}
        [ "$feature" = - ] && continue
        qt_option_bundles "$feature" "${web_qt_options[@]}" || continue
        grep -qx "FEATURE_$feature:BOOL=ON" "$cache" && ! grep -qx "FEATURE_system_$feature:BOOL=ON" "$cache" || {
            echo "web_third_party: the Qt build in $web_qt_work has no bundled $feature" >&2
            return 1
        }
    done

    notes=$(mktemp -d) || return 1
    third_party_qt_parts "$qt" "$notes/qt-parts" web_qt_attributions web_qt_options LICENSES || {
        rm -rf "$notes"
        return 1
    }

    web_shown_licences=()
    {
        cat <<HEADER
Tarnivel 1.0.0 for the web: the licences of what the page holds besides Tarnivel

tarnivel.wasm with tarnivel.js is one statically linked program, which qtloader.js loads
into the page. Tarnivel itself is free software under the GNU General Public License,
version 3 or any later version: LICENSE.txt beside this file. Built into the program with
it are the parts below, each under its own licence. Each section says where its part comes
from and who holds its copyright, and gives its licence in full.

  1. Qt $web_qt_version: Qt Core, Qt GUI and Qt Widgets (LGPL 3) and the WebAssembly platform
     plugin with its loader qtloader.js (GPL 3), built from Debian's qt6-base source with
     our patch; with them Qt's start-up code for built-in resources (BSD 3-clause).
  2. The code from other projects that Qt carries in its source and builds in, a section
     for each:
HEADER
        third_party_names_list "$notes/qt-parts.names"
        cat <<HEADER
  3. Emscripten's runtime: the JavaScript of tarnivel.js and emscripten's own C support
     code in tarnivel.wasm (MIT or NCSA), with dlmalloc, its memory allocator (public
     domain).
  4. musl, the C library in tarnivel.wasm (MIT, with the notices of the code it takes from
     others).
  5. LLVM's runtime libraries in tarnivel.wasm: libc++, libc++abi, libunwind and
     compiler-rt (Apache 2.0 with the LLVM exception).
  6. The font Liberation Sans (SIL Open Font License 1.1).

The source of Tarnivel, with our patch to Qt, is Tarnivel-1.0.0-source.tar.xz, offered beside
the zip; the source of Qt is Debian's qt6-base source package named in section 1, and that
of emscripten and the libraries it links in Debian's emscripten source package named in
section 3.
HEADER

        third_party_heading "1. Qt $web_qt_version"
        cat <<QT
Qt Core, Qt GUI, Qt Widgets and the WebAssembly platform plugin, with the plugin's loader
qtloader.js.

Copyright: $qt_copyright
and the other contributors that debian/copyright in the qt6-base source names.

Source: Debian's qt6-base source package, version $qt_debian_version, with
Debian's own patches: "apt-get source qt6-base=$qt_debian_version" on Debian 13,
or the same version from Debian's snapshot archive of every package it has published.
Built with the patch below applied, which Tarnivel-1.0.0-source.tar.xz holds under
packaging/web/.
QT
        third_party_qt_patches "${web_qt_patches[@]}"
        cat <<QT

Licence: Qt offers Qt Core, Qt GUI and Qt Widgets under the LGPL 3, the GPL 2 or the GPL 3
(besides its commercial licence); Tarnivel takes them under the GNU Lesser General Public
License, version 3, whose text follows. The LGPL 3 adds permissions to the GNU GPL,
version 3, whose text is LICENSE.txt beside this file.

QT
        cat "$qt/LICENSES/LGPL-3.0-only.txt"
        cat <<QT

The WebAssembly platform plugin ($plugin), qtloader.js among its files,
is offered under the GPL 3 alone (besides its commercial licence). Its files say:

QT
        printf '  %s\n' "$plugin_licences"
        cat <<QT

Copyright: $wasm_copyright
Tarnivel, free software under the GPL 3 or any later version, takes the plugin under the
GNU General Public License, version 3, whose text is LICENSE.txt beside this file.

Qt's start-up code for built-in resources ($resource_init), from
which the build makes a small file for each set of resources built into the program, is
under the BSD 3-clause licence instead:

QT
        sed -n 's|^// \(Copyright .*\)|\1|p' "$qt/$resource_init"
        echo
        sed '1{/<year>/d}' "$qt/LICENSES/BSD-3-Clause.txt" | sed '1{/^$/d}'

        third_party_heading "2. The code from other projects that Qt carries and builds in"
        cat "$notes/qt-parts"

        third_party_heading "3. Emscripten's runtime"
        cat <<EMSCRIPTEN
Emscripten $em_version compiled and linked the program: Debian's package emscripten,
version $em_debian_version, in Debian 13, whose source is Debian's emscripten source
package of that version ("apt-get source emscripten=$em_debian_version" on Debian 13).
Into tarnivel.js emscripten writes its JavaScript runtime: the loading of the program and
the bindings through which it reaches the browser (its events, WebGL, timers, files). Into
tarnivel.wasm it links its system libraries: emscripten's own C support code (its part of
the C library, memcpy and memset, the WebGL binding, embind and the stubs of the system
calls a browser lacks), dlmalloc, the memory allocator, musl (section 4) and LLVM's runtime
libraries (section 5).

Emscripten's copyright file, as Debian ships it, says of emscripten as a whole, of its
JavaScript runtime and of dlmalloc:

EMSCRIPTEN
        local paragraphs
        paragraphs=$(dep5_paragraphs "$em_copyright" '*' src/library.js system/lib/dlmalloc.c) ||
            return 1
        printf '%s\n' "$paragraphs"
        cat <<EMSCRIPTEN

dlmalloc's own source (system/lib/dlmalloc.c) says:

EMSCRIPTEN
        lines_from_to "$dlmalloc" '^ This is a version (aka dlmalloc)' 'comments, complaints' ||
            return 1
        if [ -f "$emscripten/LICENSE" ]; then
            printf '\nThe LICENSE file that the first paragraph names:\n\n'
            cat "$emscripten/LICENSE"
            printf '\nThe licences these paragraphs name, as the copyright file gives them:\n'
        else
            cat <<EMSCRIPTEN

The licences these paragraphs name, as the file gives them (emscripten's own LICENSE file,
which the first paragraph names, is not part of Debian's package):
EMSCRIPTEN
        fi
        web_dep5_licences "$em_copyright" 3 <<<"$paragraphs" || return 1

        third_party_heading "4. musl"
        cat <<MUSL
The C library in tarnivel.wasm is emscripten's copy of musl $musl_version, with emscripten's
additions (section 3), from the same Debian package. Its COPYRIGHT file says:

MUSL
        cat "$emscripten/system/lib/libc/musl/COPYRIGHT"
        cat <<MUSL

Emscripten's copyright file, as Debian ships it, says of musl and of the files in it that
come from others:

MUSL
        paragraphs=$(dep5_paragraphs "$em_copyright" system/lib/libc/musl/) || return 1
        printf '%s\n' "$paragraphs"
        printf '\nThe licences these paragraphs name, as the file gives them:\n'
        web_dep5_licences "$em_copyright" 4 <<<"$paragraphs" || return 1

        third_party_heading "5. LLVM's runtime libraries: libc++, libc++abi, libunwind, compiler-rt"
        cat <<LLVM
libc++ (the C++ standard library), libc++abi (its exceptions and run-time type information),
libunwind (the unwinding of WebAssembly exceptions) and compiler-rt (the arithmetic helpers the
compiler calls) are emscripten's copies of LLVM's, from the same Debian package. Their source
files say:

LLVM
        lines_from_to "$llvm_header" 'Part of the LLVM Project' 'SPDX-License-Identifier' |
            sed 's|^// ||' || return 1
        cat <<LLVM

Emscripten's copyright file, as Debian ships it, says of them (the LLVM exception is in
the paragraphs' License fields; of libunwind it names the licence LLVM had before):

LLVM
        paragraphs=$(dep5_paragraphs "$em_copyright" system/lib/libcxx/ system/lib/libcxxabi/ \
                         system/lib/libunwind/ system/lib/compiler-rt/) || return 1
        printf '%s\n' "$paragraphs"
        printf '\nThe licences these paragraphs name, as the file gives them:\n'
        web_dep5_licences "$em_copyright" 5 <<<"$paragraphs" || return 1

        third_party_heading "6. The font Liberation Sans"
        third_party_font tarnivel.wasm || return 1
    } >"$notes/text" || { rm -rf "$notes"; return 1; }

    # Every section once, in order, and every part of Qt's with its section.
    local heading name missing=0
    for heading in "1. Qt $web_qt_version" "2. The code from other projects" "3. Emscripten's runtime" \
                   "4. musl" "5. LLVM's runtime libraries" "6. The font Liberation Sans"; do
        [ "$(grep -c "^${heading//./\\.}" "$notes/text")" -eq 1 ] || {
            echo "web_third_party: section \"$heading\" is not there once" >&2
            missing=1
        }
    done
    while IFS= read -r name; do
        grep -q -x -F -- "$name" "$notes/text" || {
            echo "web_third_party: no section for $name" >&2
            missing=1
        }
    done <"$notes/qt-parts.names"
    [ $missing -eq 0 ] && cat "$notes/text"
    local status=$?
    rm -rf "$notes"
    return $status
}
