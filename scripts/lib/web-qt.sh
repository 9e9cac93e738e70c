# Qt for WebAssembly, built once inside the toolchain's system, statically, from Debian 13's
# own qt6-base source with our patches, into the cache: twice, one Qt for the module that waits
# by JSPI (web_qt_*) and one for the module that waits by asyncify, for browsers without JSPI
# (web_qt_asyncify_*). `web_qt_build` and `web_qt_asyncify_build` are slow (most of an hour on
# a few cores) and never part of scripts/test, which only asks `web_qt_ready` and
# `web_qt_asyncify_ready`. Sourced by scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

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

# Our fixes to Qt, applied to Debian's source after its own patches, in this order: the first
# lets modal loops nest inside timers' and input's handlers under JSPI, the second keeps a shown
# window from being repainted every frame and wakes such loops on time (each one's head says how).
web_qt_patches=("$root_dir/packaging/web/qt6-base-wasm-jspi-nested-loops.patch"
                "$root_dir/packaging/web/qt6-base-wasm-jspi-idle.patch")

# The Qt for asyncify: binaryen's asyncify pass cannot handle native WebAssembly exceptions, so
# this one has none (the game links emscripten's JavaScript exceptions instead); and our patch
# that hands timers and input to a waiting loop under asyncify as under JSPI, after the others.
web_qt_asyncify_options=("${web_qt_options[@]/#-DFEATURE_wasm_exceptions=ON/-DFEATURE_wasm_exceptions=OFF}")
web_qt_asyncify_patches=("${web_qt_patches[@]}"
                         "$root_dir/packaging/web/qt6-base-wasm-asyncify-nested-loops.patch")

# The prefix Qt is configured with, which the module carries (QLibraryInfo's prefix): a neutral
# one, so that no module names the builder's home; Qt is installed into the cache all the same.
web_qt_configured_prefix=/opt/qt-$web_qt_version-wasm

# Each Qt below is named by a NAME, web_qt or web_qt_asyncify, whose arrays NAME_options and
# NAME_patches say how it is built and whose NAME_prefix, NAME_work and NAME_stamp say where.

# web_qt_key NAME: the cache folder names the version and a hash of the options, the toolchain
# system's packages and our patches, so changing any of them builds afresh beside the old build.
web_qt_key() {
    local -n key_options=${1}_options key_patches=${1}_patches
    { printf '%s\n' "$web_qt_version" "$web_suite" "${web_packages[@]}" "${key_options[@]}" \
             "$web_qt_configured_prefix"
      grep -h -v -E '^# SPDX-(FileCopyrightText|License-Identifier):' "${key_patches[@]}"
    } | sha256sum | cut -c1-12
}
web_qt_prefix="$tarnivel_cache_dir/qt-$web_qt_version-wasm-static-$(web_qt_key web_qt)"
web_qt_asyncify_prefix="$tarnivel_cache_dir/qt-$web_qt_version-wasm-asyncify-static-$(web_qt_key web_qt_asyncify)"
web_qt_work="$web_qt_prefix.work"
web_qt_asyncify_work="$web_qt_asyncify_prefix.work"
# Written only after a whole install succeeded: a half-built cache is never taken for a ready one.
web_qt_stamp="$web_qt_prefix/.tarnivel-complete"
web_qt_asyncify_stamp="$web_qt_asyncify_prefix/.tarnivel-complete"

web_qt_ready_of() { local -n ready_stamp=${1}_stamp; web_system_ready && [ -f "$ready_stamp" ]; }
web_qt_ready() { web_qt_ready_of web_qt; }
web_qt_asyncify_ready() { web_qt_ready_of web_qt_asyncify; }

# The source of Debian 13's qt6-base, the version of the system's host Qt, unpacked once into
# the work folder by the system's own apt (its sources carry the deb-src line), with Debian's
# patches and then ours.
web_fetch_qt_source() {
    web_run bash -c 'cd "$1" && apt-get source -q --only-source qt6-base' web "$1"
}
# web_qt_source_of NAME: that Qt's source, in its own work folder.
web_qt_source_of() {
    local -n source_work=${1}_work source_patches=${1}_patches
    patched_qt_source "$source_work" web_fetch_qt_source "${source_patches[@]}"
}
web_qt_source() { web_qt_source_of web_qt; }
web_qt_asyncify_source() { web_qt_source_of web_qt_asyncify; }

# web_qt_configure NAME: configured inside the system, with its emscripten and its host Qt (moc,
# rcc, uic of the very same version).
web_qt_configure() {
    local -n configure_work=${1}_work configure_options=${1}_options
    local source flags
    source=$(web_qt_source_of "$1") || return 1
    flags=$(neutral_source_paths "$source" "$configure_work/build")
    web_run env CFLAGS="$flags" CXXFLAGS="$flags" cmake -S "$source" -B "$configure_work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DCMAKE_INSTALL_PREFIX="$web_qt_configured_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${configure_options[@]}"
}

# web_qt_build_of NAME: the whole build; ninja picks up where an interrupted run stopped. The
# stamp records the Debian versions it was built with.
web_qt_build_of() {
    local -n build_prefix=${1}_prefix build_work=${1}_work build_stamp=${1}_stamp
    web_qt_ready_of "$1" && return 0
    web_system_ready || { echo "web_qt_build: make the toolchain's system first (web_system_make)" >&2; return 1; }
    mkdir -p "$build_prefix" "$build_work"
    if [ ! -f "$build_work/build/build.ninja" ]; then
        web_qt_configure "$1" || return 1
    fi
    web_run cmake --build "$build_work/build" --parallel "$(nproc)" &&
        web_run cmake --install "$build_work/build" --prefix "$build_prefix" &&
        web_run dpkg-query -W -f='${Package} ${Version}\n' emscripten qt6-base-dev \
            >"$build_prefix/.tarnivel-versions" &&
        date -u +%FT%TZ >"$build_stamp"
}
web_qt_build() { web_qt_build_of web_qt; }
web_qt_asyncify_build() { web_qt_build_of web_qt_asyncify; }
