# Qt for Windows, built once, statically, from Debian's own qt6-base source with our patch into
# the cache, and GoogleTest for Windows beside it. `windows_qt_build` is slow (an hour or more
# on 2 cores) and never part of scripts/test, which only asks `windows_qt_ready`. Sourced by
# scripts/lib/windows.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

windows_qt_version=6.4.2
windows_toolchain="$root_dir/cmake/mingw-w64-x86_64-posix.cmake"

# Only what the game and its window tests use: Core, Gui, Widgets, Test, the Windows platform
# plugin and the classic style, and FreeType, which draws our embedded face as Linux draws it.
# Tablet events are off because Debian's source leaves out the graphics-tablet header. The third-party
# libraries Qt needs are its own bundled copies, so nothing of the MinGW sysroot is linked dynamically.
windows_qt_options=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_gui=ON -DFEATURE_widgets=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=ON -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_opengles2=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_style_fusion=OFF -DFEATURE_style_windowsvista=OFF -DFEATURE_style_windows=ON
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_pkg_config=OFF -DFEATURE_zstd=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_ltcg=OFF
)

# Our fixes to Qt's build, applied to Debian's source after its own patches.
windows_qt_patches=("$root_dir/packaging/windows/qt6-base-font-database-without-direct2d.patch")

# without_licence_lines FILE...: the files as the build reads them, less their SPDX lines, which
# change no byte that is built.
without_licence_lines() { grep -h -v -E '^# SPDX-(FileCopyrightText|License-Identifier):' "$@"; }

# The prefix Qt is configured with, which every static program linked with it carries (QLibraryInfo's
# prefix): a neutral one, so that no exe names the builder's home. Qt's CMake files find their
# own place, so Qt is installed into the cache all the same.
windows_qt_configured_prefix=/opt/qt-$windows_qt_version-win64

# The cache folder names the version and a hash of the options, the toolchain and our patches,
# so changing any of them builds afresh beside the old build instead of mixing the two.
windows_qt_key() {
    { printf '%s\n' "$windows_qt_version" "${windows_qt_options[@]}" "$windows_qt_configured_prefix"
      without_licence_lines "$windows_toolchain" "${windows_qt_patches[@]}"; } | sha256sum | cut -c1-12
}
windows_cache_dir=$tarnivel_cache_dir
windows_qt_prefix="$windows_cache_dir/qt-$windows_qt_version-win64-static-$(windows_qt_key)"
windows_qt_work="$windows_qt_prefix.work"
# Written only after a whole install succeeded: a half-built cache is never taken for a ready one.
windows_qt_stamp="$windows_qt_prefix/.tarnivel-complete"

windows_ccache=$(command -v ccache || true)

windows_qt_ready() { [ -f "$windows_qt_stamp" ]; }

# The source of the same qt6-base as the Linux build, unpacked once into the work folder by the
# private apt configuration, with our patches.
windows_fetch_qt_source() { private_apt_source qt6-base "$1"; }
windows_qt_source() { patched_qt_source "$windows_qt_work" windows_fetch_qt_source "${windows_qt_patches[@]}"; }

windows_qt_configure() {
    local source
    source=$(windows_qt_source) || return 1
    CFLAGS=$(neutral_source_paths "$source" "$windows_qt_work/build") \
    CXXFLAGS=$(neutral_source_paths "$source" "$windows_qt_work/build") \
    cmake -S "$source" -B "$windows_qt_work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
        -DCMAKE_INSTALL_PREFIX="$windows_qt_configured_prefix" \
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
        cmake --install "$windows_qt_work/build" --strip --prefix "$windows_qt_prefix" &&
        date -u +%FT%TZ >"$windows_qt_stamp"
}

# GoogleTest for Windows, from the sources Debian's googletest package installs: the very
# version the Linux tests use, patched as Debian patches it.
windows_gtest_source=/usr/src/googletest
windows_gtest_prefix="$windows_cache_dir/googletest-$(dpkg-query -W -f='${Version}' googletest 2>/dev/null)-win64-$(
    without_licence_lines "$windows_toolchain" | sha256sum | cut -c1-12)"

windows_gtest_ready() { [ -f "$windows_gtest_prefix/.tarnivel-complete" ]; }
windows_gtest_build() { cache_locked "$windows_gtest_prefix" windows_gtest_ready windows_gtest_build_unlocked; }

windows_gtest_build_unlocked() {
    local work="$windows_gtest_prefix.work"
    cmake -S "$windows_gtest_source" -B "$work" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$windows_gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null &&
        cmake --build "$work" --parallel "$(nproc)" >/dev/null &&
        cmake --install "$work" >/dev/null &&
        date -u +%FT%TZ >"$windows_gtest_prefix/.tarnivel-complete"
}
