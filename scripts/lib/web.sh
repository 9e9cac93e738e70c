# The browser build's toolchain: a Debian 13 system of its own, made once by debootstrap, with
# Debian 13's emscripten and host Qt inside, and Qt for WebAssembly built there once,
# statically, from Debian 13's own qt6-base source into a cache outside the work tree. Sourced
# by scripts/web; `web_qt_build` is slow (most of an hour on a few cores) and never part of
# scripts/test, which would only ask `web_qt_ready`.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/apt.sh"
source "$root_dir/scripts/lib/thirdparty.sh"

# Debian 12's emscripten (3.1.6) lets only one call stack wait at a time, and the game's modal
# loops nest four deep with a clock ticking inside; Debian 13's emscripten and Qt 6.8 wait by
# JSPI instead, where each waiting loop is a promise of its own.
web_suite=trixie
# Apart from the clean Debian 13 that the tests run in (debian13.sh): nothing is ever installed
# into that one, and this one holds a compiler, Qt's host tools and their build.
web_root="$tarnivel_cache_dir/web-debian-13"
web_stamp="$web_root/.tarnivel-complete"
# What the toolchain system holds: emscripten (with its clang, binaryen and node), the host Qt
# whose moc, rcc and uic the cross build runs, which must be the very version built for wasm,
# Qt's build tools, the source client and patch.
web_packages=(emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build python3 perl
              dpkg-dev patch xz-utils ca-certificates)

# What the host needs besides: the system's maker, and the browsers the probe and the web tests
# run in (npm's puppeteer-core drives them: Chromium over CDP, Firefox over WebDriver BiDi), and
# python3 to serve the pages.
web_host_packages=(debootstrap debian-archive-keyring chromium firefox-esr python3)

web_system_ready() { [ -f "$web_stamp" ]; }

# web_system_make: the folder, from the archive this machine's own apt sources use (its
# trixie suite, binary and source), with the toolchain installed inside.
web_system_make() { cache_locked "$web_root" web_system_ready web_system_make_unlocked; }

web_system_make_unlocked() {
    local work="$web_root.work" archive
    echo "Making the web toolchain's Debian 13 system, once, in $web_root"
    debootstrap_system "$web_suite" "$work" || return 1
    archive=$debootstrap_archive
    # Binary and source packages by the same road; written inside the system only, from the
    # address the machine's own sources give.
    printf 'deb %s %s main\ndeb-src %s %s main\n' "$archive" "$web_suite" "$archive" "$web_suite" \
        >"$work/etc/apt/sources.list"
    web_root_of_run=$work web_run bash -c '
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q && apt-get install -y -q --no-install-recommends "$@"' \
        web "${web_packages[@]}" >>"$work.log" 2>&1 || {
        tail -n 20 "$work.log" >&2
        return 1
    }
    date -u +%FT%TZ >"$work/.tarnivel-complete"
    rm -rf "$web_root" && mv "$work" "$web_root" && rm -f "$work.log"
}

# web_run COMMAND...: COMMAND run as root inside the toolchain system, in a mount namespace of
# its own, with the work tree and the cache of Qt for wasm at the same paths as outside: the
# paths the builds write into their CMake files hold inside and out. Qt's CMake finds
# emscripten by EMSDK: it reads EMSCRIPTEN_ROOT from $EMSDK/.emscripten and runs
# $EMSDK/<root>/emcc; Debian's config names no root, and its emcc and CMake platform file lie
# right in /usr/share/emscripten. The date the release's files carry goes in with it, for rcc
# stamps every resource with it.
web_run() {
    local system=${web_root_of_run:-$web_root}
    cp /etc/resolv.conf "$system/etc/resolv.conf" 2>/dev/null || true
    mkdir -p "$web_qt_prefix" "$web_qt_work"
    unshare --mount --fork -- bash -c '
        set -e
        root=$1 tree=$2 prefix=$3 work=$4 date=$5
        shift 5
        mount --make-rprivate /
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        for dir in "$tree" "$prefix" "$work"; do
            mkdir -p "$root$dir"
            mount --bind "$dir" "$root$dir"
        done
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb EMSDK=/usr/share/emscripten \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${date:+SOURCE_DATE_EPOCH=$date} "$@"
    ' web "$system" "$root_dir" "$web_qt_prefix" "$web_qt_work" "${SOURCE_DATE_EPOCH:-}" "$@"
}

web_qt_version=6.8.2
# Only what the game and its window tests use: Core, Gui, Widgets, Test and the wasm platform,
# which draws through WebGL and so needs OpenGL ES 2 (it does not configure without). One
# thread: threads would need a page served cross-origin isolated, and the game has one.
# Native WebAssembly exceptions, because the game's rules throw and its guard catches; every
# browser with JSPI has them. FreeType and the other libraries are Qt's bundled copies.
# JSPI itself is no option of Qt's build: Qt 6.8's event dispatcher asks at run time whether
# the program was linked with -sJSPI and then waits by suspending on a promise; the program's
# link chooses it.
web_qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DINPUT_opengl=es2 -DFEATURE_opengles2=ON -DFEATURE_opengles3=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_thread=OFF -DFEATURE_wasm_exceptions=ON -DFEATURE_wasm_simd128=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_zstd=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
)

# Our fixes to Qt, applied to Debian's source after its own patches: the first lets modal loops
# nest inside timers' and input's handlers under JSPI (its head says how).
web_qt_patches=("$root_dir/packaging/web/qt6-base-wasm-jspi-nested-loops.patch")

# The prefix Qt is configured with, which the module carries (QLibraryInfo's prefix): a neutral
# one, so that no module names the builder's home; Qt is installed into the cache all the same.
web_qt_configured_prefix=/opt/qt-$web_qt_version-wasm

# The cache folder names the version and a hash of the options, the toolchain system's packages
# and our patches, so changing any of them builds afresh beside the old build.
web_qt_key() {
    { printf '%s\n' "$web_qt_version" "$web_suite" "${web_packages[@]}" "${web_qt_options[@]}" \
             "$web_qt_configured_prefix"
      grep -h -v -E '^# SPDX-(FileCopyrightText|License-Identifier):' "${web_qt_patches[@]}"
    } | sha256sum | cut -c1-12
}
web_qt_prefix="$tarnivel_cache_dir/qt-$web_qt_version-wasm-static-$(web_qt_key)"
web_qt_work="$web_qt_prefix.work"
# Written only after a whole install succeeded: a half-built cache is never taken for a ready one.
web_qt_stamp="$web_qt_prefix/.tarnivel-complete"

web_qt_ready() { web_system_ready && [ -f "$web_qt_stamp" ]; }

# The source of Debian 13's qt6-base, the version of the system's host Qt, unpacked once into
# the work folder by the system's own apt (its sources carry the deb-src line), with Debian's
# patches and then ours.
web_fetch_qt_source() {
    web_run bash -c 'cd "$1" && apt-get source -q --only-source qt6-base' web "$1"
}
web_qt_source() { patched_qt_source "$web_qt_work" web_fetch_qt_source "${web_qt_patches[@]}"; }

# Configured inside the system, with its emscripten and its host Qt (moc, rcc, uic of the very
# same version).
web_qt_configure() {
    local source flags
    source=$(web_qt_source) || return 1
    flags=$(neutral_source_paths "$source" "$web_qt_work/build")
    web_run env CFLAGS="$flags" CXXFLAGS="$flags" cmake -S "$source" -B "$web_qt_work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DCMAKE_INSTALL_PREFIX="$web_qt_configured_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${web_qt_options[@]}"
}

# The whole build; ninja picks up where an interrupted run stopped. The stamp records the
# Debian versions it was built with.
web_qt_build() {
    web_qt_ready && return 0
    web_system_ready || { echo "web_qt_build: make the toolchain's system first (web_system_make)" >&2; return 1; }
    mkdir -p "$web_qt_work"
    if [ ! -f "$web_qt_work/build/build.ninja" ]; then
        web_qt_configure || return 1
    fi
    web_run cmake --build "$web_qt_work/build" --parallel "$(nproc)" &&
        web_run cmake --install "$web_qt_work/build" --prefix "$web_qt_prefix" &&
        web_run dpkg-query -W -f='${Package} ${Version}\n' emscripten qt6-base-dev \
            >"$web_qt_prefix/.tarnivel-versions" &&
        date -u +%FT%TZ >"$web_qt_stamp"
}

# What every program built against the cached Qt is configured with. Debian's qt6-base patch
# enable_skip_plugins.patch turns Qt's automatic import of plugins off by default (a
# distribution's shared Qt loads them at run time); a static Qt links them in only by that
# import, and without it the wasm platform plugin is missing and the page aborts ("Could not
# find the Qt platform plugin "wasm"").
web_program_options=(-DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF)

# web_configure SOURCE DIR [cmake options...]: DIR configured inside the system against the
# cached Qt, in Release, with web_program_options. A folder configured against another build of
# Qt (another key) is configured afresh: CMake reads the toolchain file only when it first
# configures a folder, and the other Qt is not in the system's view.
web_configure() {
    local source=$1 dir=$2
    shift 2
    if [ -f "$dir/CMakeCache.txt" ] &&
       ! grep -qs -F "$web_qt_prefix/" "$dir"/CMakeFiles/*/CMakeSystem.cmake; then
        rm -rf "$dir"
    fi
    mkdir -p "$dir"
    web_run "$web_qt_prefix/bin/qt-cmake" -S "$source" -B "$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release "${web_program_options[@]}" "$@" >/dev/null
}

# web_configure_game DIR [cmake options...]: the game's tree in DIR, with the host's bitmaps and
# face (web_host_inputs makes them).
web_configure_game() {
    local dir=$1
    shift
    web_configure "$root_dir" "$dir" -DTARNIVEL_WERROR=ON -DTARNIVEL_TESTS=OFF \
        -DTARNIVEL_RENDERED_PICTURES="$web_build_dir/host/windows/pictures" \
        -DTARNIVEL_FACE_DIR="$web_build_dir/face" "$@"
}

# web_build_probe [DIR [cmake options...]]: the nested-loop probe (tests/web) against the cached
# Qt, built inside the system into DIR (build-web/probe by default): index.html,
# nested_loops_probe.js and .wasm, qtloader.js.
web_build_probe() {
    local dir=${1:-$root_dir/build-web/probe}
    shift || true
    web_configure "$root_dir/tests/web" "$dir" "$@" && web_run cmake --build "$dir"
}

# web_serve DIR PORT: DIR served on 127.0.0.1 alone, in the background, once it answers; prints
# the server's process id. Fails if the port is taken. The page's .wasm goes out as
# application/wasm, which streaming compilation needs (python's server knows the type).
web_serve() {
    local pid
    if web_port_answers "$2"; then
        echo "web_serve: something else already answers on 127.0.0.1:$2" >&2
        return 1
    fi
    python3 -m http.server --bind 127.0.0.1 --directory "$1" "$2" >/dev/null 2>&1 &
    pid=$!
    # Once it answers, so that no browser asks before it listens; at most ten seconds.
    for _ in $(seq 200); do
        web_port_answers "$2" && kill -0 "$pid" 2>/dev/null && { echo "$pid"; return 0; }
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null
    echo "web_serve: the server on 127.0.0.1:$2 did not start" >&2
    return 1
}
web_port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# web_probe_test [OUTDIR]: the probe built, served on 127.0.0.1 and driven in Chromium and in
# Firefox ESR, by real clicks through four levels and the clock's box, by itself with two of
# the clock's boxes stacked, and with 200 stacked; logs, results (JSON) and screenshots in
# OUTDIR (build-web/probe-shots by default). Fails if any run did.
web_probe_test() {
    local out=${1:-$root_dir/build-web/probe-shots} dir=$root_dir/build-web/probe port=8741
    local driver=$root_dir/tests/web/driver server status=0 browser mode
    ensure_packages "${web_host_packages[@]}" || return 1
    web_build_probe "$dir" || return 1
    (cd "$driver" && npm ci --silent --no-audit --no-fund) || return 1
    server=$(web_serve "$dir" "$port") || return 1
    for browser in chromium firefox; do
        for mode in click auto deep:200; do
            node "$driver/drive-probe.mjs" "http://127.0.0.1:$port/index.html" "$browser" "$out" "$mode" \
                >/dev/null 2>&1 || { echo "probe: $browser $mode failed (see $out)" >&2; status=1; }
        done
    done
    kill "$server"
    return $status
}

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

# The played program of the web tests: screen_play, built into build-web/game after the game.
web_build_screen_play() {
    web_build_game && web_run cmake --build "$web_build_dir/game" --target screen_play
}

# web_stage_play DIR: screen_play's page in DIR, the players' page with the program's two names
# changed and one line more on exit: "exit|CODE|CRASHED" on the console, for the tests to read
# the program's exit status by.
web_stage_play() {
    local dir=$1 game=$web_build_dir/game/windows
    mkdir -p "$dir" &&
        sed -e 's/tarnivel_entry/screen_play_entry/; s/"tarnivel.js"/"screen_play.js"/' \
            -e 's/onExit: exit => say(/onExit: exit => console.log("exit|" + exit.code + "|" + exit.crashed) || say(/' \
            "$root_dir/packaging/web/index.html" >"$dir/index.html" &&
        cp "$game/screen_play.js" "$game/screen_play.wasm" "$game/qtloader.js" "$dir/" &&
        cp "$web_build_dir/host/windows/pictures/icon-32px.png" "$dir/tarnivel.png" || return 1
    # Each change made, or the tests would play another page than they think.
    local wanted
    for wanted in screen_play_entry '"screen_play.js"' '"exit|"'; do
        grep -qF "$wanted" "$dir/index.html" || { echo "web_stage_play: no $wanted in the page" >&2; return 1; }
    done
}

# web_game_test [OUTDIR]: screen_play built, its page staged in build-web/play and served on
# 127.0.0.1, and played by real input in Chromium and in Firefox ESR (tests/web/driver/
# play-game.mjs), then the nested-loop probe (web_probe_test); each browser's log and results
# (JSON) in OUTDIR (build-web/test by default). Fails if any failed, naming it.
web_game_test() {
    local out=${1:-$web_build_dir/test} dir=$web_build_dir/play port=8842
    local driver=$root_dir/tests/web/driver server status=0 browser started
    ensure_packages "${web_host_packages[@]}" || return 1
    web_build_screen_play >/dev/null || { echo "web tests: screen_play did not build" >&2; return 1; }
    web_stage_play "$dir" || return 1
    (cd "$driver" && npm ci --silent --no-audit --no-fund) || return 1
    mkdir -p "$out"
    server=$(web_serve "$dir" "$port") || return 1
    for browser in chromium firefox; do
        started=$(date +%s)
        if node "$driver/play-game.mjs" "http://127.0.0.1:$port/index.html" "$browser" "$out" \
            >/dev/null 2>&1; then
            echo "ok   web game in $browser ($(( $(date +%s) - started )) s)"
        else
            echo "FAIL web game in $browser: $(node -e '
                const r = JSON.parse(require("fs").readFileSync(process.argv[1]));
                console.log(r.failures.join("; "))' "$out/play-$browser.json" 2>/dev/null ||
                echo "no result") (see $out/play-$browser.log)" >&2
            status=1
        fi
    done
    kill "$server"
    web_probe_test "$out/probe" || status=1
    return $status
}

web_build_dir="$root_dir/build-web"
web_site="$web_build_dir/site"
web_zip="$web_build_dir/Tarnivel-$tarnivel_version-web.zip"
web_source_archive_name="Tarnivel-$tarnivel_version-source.tar.xz"

# What the game's build is handed from the host, since the host's tools and files do not run or
# lie in the toolchain's system: the bitmaps the host's render tool makes of our SVGs (the very
# pixels of the Linux build) and the host's Liberation Sans, the face the Linux build takes.
web_host_inputs() {
    cmake -S "$root_dir" -B "$web_build_dir/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTARNIVEL_TESTS=OFF -DTARNIVEL_BENCH=OFF >/dev/null &&
        cmake --build "$web_build_dir/host" --parallel "$(nproc)" --target tarnivel_windows_pictures \
            >/dev/null || return 1
    local face=/usr/share/fonts/truetype/liberation2 file
    mkdir -p "$web_build_dir/face"
    for file in LiberationSans-Regular.ttf LiberationSans-Bold.ttf; do
        cmp -s "$face/$file" "$web_build_dir/face/$file" || cp "$face/$file" "$web_build_dir/face/" ||
            return 1
    done
}

# The game, against the cached Qt, inside the system, in build-web/game: windows/tarnivel.js,
# tarnivel.wasm and Qt's qtloader.js.
web_build_game() {
    web_host_inputs &&
        web_configure_game "$web_build_dir/game" -DTARNIVEL_BENCH=OFF &&
        web_run cmake --build "$web_build_dir/game" --parallel "$(nproc)"
}

# The site, in build-web/site: the page, the game's module and loader, its icon, the licences
# and the source, each with the commit's date and a fixed mode. Nothing on the page is fetched
# from elsewhere.
web_site_files=(index.html tarnivel.js tarnivel.wasm qtloader.js tarnivel.png
                LICENSE.txt THIRD-PARTY.txt "$web_source_archive_name")
web_stage_site() {
    local site=$web_site game=$web_build_dir/game/windows date qt_source
    date=$(source_date_epoch) && qt_source=$(web_qt_source) || return 1
    rm -rf "$site" && mkdir -p "$site" &&
        sed "s/@SOURCE_ARCHIVE@/$web_source_archive_name/g" "$root_dir/packaging/web/index.html" \
            >"$site/index.html" &&
        cp "$game/tarnivel.js" "$game/tarnivel.wasm" "$game/qtloader.js" "$site/" &&
        cp "$web_build_dir/host/windows/pictures/icon-32px.png" "$site/tarnivel.png" &&
        cp "$root_dir/LICENSE" "$site/LICENSE.txt" &&
        web_third_party "$qt_source" "$game/tarnivel.why-extract" >"$site/THIRD-PARTY.txt" &&
        make_source_archive "$site/$web_source_archive_name" "${web_qt_patches[@]}" &&
        chmod 0644 "${web_site_files[@]/#/$site/}" &&
        touch -d "@$date" "${web_site_files[@]/#/$site/}"
}

# The download: the site as a zip, members in a fixed order with the stage's dates and modes and
# no extra fields, so the same files make the same zip.
web_make_zip() {
    rm -f "$web_zip" &&
        (cd "$web_site" && TZ=UTC0 zip -q -X -9 "$web_zip" "${web_site_files[@]}")
}
