# The Windows build's parts: Qt for Windows built once, statically, from Debian's own qt6-base
# source into a cache outside the work tree; GoogleTest for Windows beside it; the game and the
# rules' tests cross-built against them. Sourced by scripts/windows and scripts/test;
# `windows_qt_build` is slow (an hour or more on 2 cores) and never part of scripts/test, which
# only asks `windows_qt_ready`.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

windows_qt_version=6.4.2
windows_toolchain="$root_dir/cmake/mingw-w64-x86_64-posix.cmake"
# What the cross build needs on the host: the compiler, the host Qt's tools and CMake files
# (moc, rcc, uic run on Linux), the source client and Wine for the tests.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build dpkg-dev patch
                  qt6-base-dev qt6-base-dev-tools qt6-svg-dev googletest
                  wine64 fonts-wine xvfb xauth xdotool x11-utils openbox imagemagick)

# Only what the game uses: Core, Gui, Widgets, the Windows platform plugin and the classic style.
# Tablet events are off because Debian's source leaves out the graphics-tablet header. The third-party
# libraries Qt needs are its own bundled copies, so nothing of the MinGW sysroot is linked dynamically.
windows_qt_options=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_gui=ON -DFEATURE_widgets=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_opengles2=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_style_fusion=OFF -DFEATURE_style_windowsvista=OFF -DFEATURE_style_windows=ON
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_pkg_config=OFF -DFEATURE_zstd=OFF -DFEATURE_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_ltcg=OFF
)

# Our fixes to Qt's build, applied to Debian's source after its own patches.
windows_qt_patches=("$root_dir/packaging/windows/qt6-base-font-database-without-direct2d.patch")

# The cache folder names the version and a hash of the options, the toolchain and our patches,
# so changing any of them builds afresh beside the old build instead of mixing the two.
windows_qt_key() {
    { printf '%s\n' "$windows_qt_version" "${windows_qt_options[@]}"
      cat "$windows_toolchain" "${windows_qt_patches[@]}"; } | sha256sum | cut -c1-12
}
windows_cache_dir="${TARNIVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnivel}"
windows_qt_prefix="$windows_cache_dir/qt-$windows_qt_version-win64-static-$(windows_qt_key)"
windows_qt_work="$windows_qt_prefix.work"
# Written only after a whole install succeeded: a half-built cache is never taken for a ready one.
windows_qt_stamp="$windows_qt_prefix/.tarnivel-complete"

windows_ccache=$(command -v ccache || true)

windows_qt_ready() { [ -f "$windows_qt_stamp" ]; }

# private_apt_source PACKAGE DEST: `apt-get source` through a private apt configuration with its
# own deb-src entry, lists and cache, leaving the machine's apt sources as they are.
private_apt_source() {
    local package=$1 dest=$2 apt_dir="$windows_cache_dir/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$dest"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
         "http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
    cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/parts";
Dir::State::lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
CONF
    APT_CONFIG="$apt_dir/apt.conf" apt-get update -q >/dev/null || return 1
    (cd "$dest" && APT_CONFIG="$apt_dir/apt.conf" apt-get source -q --only-source "$package")
}

# The source of the same qt6-base as the Linux build, unpacked once into the work folder.
windows_qt_source() {
    local found
    found=$(find "$windows_qt_work/src" -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -1)
    if [ -z "$found" ]; then
        private_apt_source qt6-base "$windows_qt_work/src" >&2 || return 1
        found=$(find "$windows_qt_work/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    fi
    [ -n "$found" ] || return 1
    local fix
    for fix in "${windows_qt_patches[@]}"; do
        # Applied once: a second run finds it in place.
        patch -d "$found" -p1 -R --dry-run -s -f <"$fix" >/dev/null 2>&1 ||
            patch -d "$found" -p1 -s -f <"$fix" >&2 || return 1
    done
    echo "$found"
}

windows_qt_configure() {
    local source
    source=$(windows_qt_source) || return 1
    cmake -S "$source" -B "$windows_qt_work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
        -DCMAKE_INSTALL_PREFIX="$windows_qt_prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
        ${windows_ccache:+-DQT_USE_CCACHE=ON} "${windows_qt_options[@]}"
}

# The whole build; ninja picks up where an interrupted run stopped.
windows_qt_build() {
    windows_qt_ready && return 0
    mkdir -p "$windows_qt_work"
    if [ ! -f "$windows_qt_work/build/build.ninja" ]; then
        windows_qt_configure || return 1
    fi
    cmake --build "$windows_qt_work/build" --parallel "$(nproc)" &&
        cmake --install "$windows_qt_work/build" --strip &&
        date -u +%FT%TZ >"$windows_qt_stamp"
}

# GoogleTest for Windows, from the sources Debian's googletest package installs: the very
# version the Linux tests use, patched as Debian patches it.
windows_gtest_source=/usr/src/googletest
windows_gtest_prefix="$windows_cache_dir/googletest-$(dpkg-query -W -f='${Version}' googletest 2>/dev/null)-win64-$(
    cat "$windows_toolchain" | sha256sum | cut -c1-12)"

windows_gtest_build() {
    [ -f "$windows_gtest_prefix/.tarnivel-complete" ] && return 0
    local work="$windows_gtest_prefix.work"
    cmake -S "$windows_gtest_source" -B "$work" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$windows_gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null &&
        cmake --build "$work" --parallel "$(nproc)" >/dev/null &&
        cmake --install "$work" >/dev/null &&
        date -u +%FT%TZ >"$windows_gtest_prefix/.tarnivel-complete"
}

windows_build_dir="$root_dir/build-windows"
# -O2 as on Linux: GCC 12 at -O3 warns falsely of overlapping copies inside std::string.
windows_generator=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
[ -n "$windows_ccache" ] && windows_generator+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The host's picture renderer: the build runs it to turn our SVGs into the bitmaps and the icon.
windows_render_tool() {
    cmake -S "$root_dir" -B "$windows_build_dir/host" "${windows_generator[@]}" \
        -DTARNIVEL_TESTS=OFF -DTARNIVEL_BENCH=OFF >/dev/null &&
        cmake --build "$windows_build_dir/host" --parallel "$(nproc)" --target render_icon >/dev/null &&
        echo "$windows_build_dir/host/render_icon"
}

# The game and the baseline window, against the cached Qt, in build-windows/game.
windows_build_game() {
    local render_tool
    render_tool=$(windows_render_tool) || return 1
    cmake -S "$root_dir" -B "$windows_build_dir/game" "${windows_generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$windows_qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DTARNIVEL_WERROR=ON -DTARNIVEL_TESTS=OFF -DTARNIVEL_BENCH=ON \
        -DTARNIVEL_RENDER_TOOL="$render_tool" >/dev/null &&
        cmake --build "$windows_build_dir/game" --parallel "$(nproc)"
}

# The rules and their tests, without Qt, in build-windows/tests.
windows_build_tests() {
    windows_gtest_build || return 1
    cmake -S "$root_dir" -B "$windows_build_dir/tests" "${windows_generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DTARNIVEL_WERROR=ON -DTARNIVEL_WINDOWS=OFF -DTARNIVEL_BENCH=OFF \
        -DGTest_DIR="$windows_gtest_prefix/lib/cmake/GTest" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null &&
        cmake --build "$windows_build_dir/tests" --parallel "$(nproc)" \
            --target game_tests model_reliability_tests
}

windows_zip="$windows_build_dir/Tarnivel-1.0.0-win64.zip"

# The download: tarnivel.exe and a short README.txt (CRLF, UTF-8 with a byte-order mark, so
# Notepad shows the Russian whatever the system's code page), at one fixed date so that the
# same build makes the same zip.
windows_make_zip() {
    local stage="$windows_build_dir/zip"
    rm -rf "$stage" && mkdir -p "$stage" &&
        cp "$windows_build_dir/game/windows/tarnivel.exe" "$stage/" &&
        { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root_dir/packaging/windows/README.txt"; } >"$stage/README.txt" &&
        rm -f "$windows_zip" &&
        (cd "$stage" && cmake -E tar cf "$windows_zip" --format=zip --mtime=2004-02-08 \
            tarnivel.exe README.txt)
}

# The Windows tests under Wine, against the zip and the rules' test programs.
windows_wine_tests() {
    "$root_dir/tests/windows-wine/wine-tests.sh" "$windows_zip" "$windows_build_dir/screenshots" \
        "$windows_build_dir/tests/tests/game/game_tests.exe" \
        "$windows_build_dir/tests/tests/reliability/model_reliability_tests.exe"
}
