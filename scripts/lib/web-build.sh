# The game for the browser: the programs configured and built against the cached Qt inside the
# toolchain's system (the game, the nested-loop probe, the tests' played program), the site
# and its zip. Sourced by scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What every program built against the cached Qt is configured with. Debian's qt6-base patch
# enable_skip_plugins.patch turns Qt's automatic import of plugins off by default (a
# distribution's shared Qt loads them at run time); a static Qt links them in only by that
# import, and without it the wasm platform plugin is missing and the page aborts ("Could not
# find the Qt platform plugin "wasm"").
web_program_options=(-DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF)

# web_configure SOURCE DIR [cmake options...]: DIR configured inside the system against the
# cached Qt, or the Qt installed in web_program_qt if set (under the work tree, which the system
# sees), in Release, with web_program_options. A folder configured against another build of Qt
# (another key) is configured afresh: CMake reads the toolchain file only when it first
# configures a folder, and the other Qt is not in the system's view.
web_configure() {
    local source=$1 dir=$2
    shift 2
    if [ -f "$dir/CMakeCache.txt" ] &&
       ! grep -qs -F "${web_program_qt:-$web_qt_prefix}/" "$dir"/CMakeFiles/*/CMakeSystem.cmake; then
        rm -rf "$dir"
    fi
    mkdir -p "$dir"
    web_run "${web_program_qt:-$web_qt_prefix}/bin/qt-cmake" -S "$source" -B "$dir" -G Ninja \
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

# The played program of the web tests: screen_play, built into build-web/game after the game.
web_build_screen_play() {
    web_build_game && web_run cmake --build "$web_build_dir/game" --target screen_play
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

# The same for browsers without JSPI, against the Qt for asyncify, in build-web/game-asyncify.
web_build_game_asyncify() {
    web_host_inputs &&
        web_configure_game_asyncify "$web_build_dir/game-asyncify" -DTARNIVEL_BENCH=OFF &&
        web_run cmake --build "$web_build_dir/game-asyncify" --parallel "$(nproc)"
}
# web_configure_game_asyncify DIR [cmake options...]: the game's tree in DIR, waiting by
# asyncify, against the Qt for asyncify (or the one web_program_qt names).
web_configure_game_asyncify() {
    local dir=$1
    shift
    web_program_qt=${web_program_qt:-$web_qt_asyncify_prefix} \
        web_configure_game "$dir" -DTARNIVEL_WEB_WAIT=ASYNCIFY "$@"
}

# web_as_asyncify COMMAND...: COMMAND run, in a subshell, with the names of the Qt for JSPI
# (web_qt_prefix, _work, _options, _patches) naming the Qt for asyncify, for what reads them.
web_as_asyncify() (
    web_qt_prefix=$web_qt_asyncify_prefix web_qt_work=$web_qt_asyncify_work
    web_qt_options=("${web_qt_asyncify_options[@]}") web_qt_patches=("${web_qt_asyncify_patches[@]}")
    "$@"
)

# The site, in build-web/site: the page, the game's two modules (JSPI's and asyncify's, the
# page loads one) and Qt's loader (the same from both Qts), its icon, the licences (of each
# module) and the source, each with the commit's date and a fixed mode. Nothing on the page is
# fetched from elsewhere.
web_site_files=(index.html tarnivel.js tarnivel.wasm tarnivel-asyncify.js tarnivel-asyncify.wasm
                qtloader.js tarnivel.png LICENSE.txt THIRD-PARTY.txt THIRD-PARTY-asyncify.txt
                "$web_source_archive_name")
web_stage_site() {
    local site=$web_site game=$web_build_dir/game/windows date qt_source asyncify_source
    local asyncify=$web_build_dir/game-asyncify/windows
    date=$(source_date_epoch) && qt_source=$(web_qt_source) && asyncify_source=$(web_qt_asyncify_source) ||
        return 1
    cmp -s "$game/qtloader.js" "$asyncify/qtloader.js" || {
        echo "web_stage_site: the two Qts' qtloader.js differ" >&2
        return 1
    }
    rm -rf "$site" && mkdir -p "$site" &&
        sed "s/@SOURCE_ARCHIVE@/$web_source_archive_name/g" "$root_dir/packaging/web/index.html" \
            >"$site/index.html" &&
        cp "$game/tarnivel.js" "$game/tarnivel.wasm" "$game/qtloader.js" "$site/" &&
        cp "$asyncify/tarnivel.js" "$site/tarnivel-asyncify.js" &&
        cp "$asyncify/tarnivel.wasm" "$site/tarnivel-asyncify.wasm" &&
        cp "$web_build_dir/host/windows/pictures/icon-32px.png" "$site/tarnivel.png" &&
        cp "$root_dir/LICENSE" "$site/LICENSE.txt" &&
        web_third_party "$qt_source" "$game/tarnivel.why-extract" >"$site/THIRD-PARTY.txt" &&
        web_as_asyncify web_third_party "$asyncify_source" "$asyncify/tarnivel.why-extract" \
            tarnivel-asyncify >"$site/THIRD-PARTY-asyncify.txt" &&
        make_source_archive "$site/$web_source_archive_name" "${web_qt_asyncify_patches[@]}" &&
        chmod 0644 "${web_site_files[@]/#/$site/}" &&
        touch -d "@$date" "${web_site_files[@]/#/$site/}"
}

# The download: the site as a zip, members in a fixed order with the stage's dates and modes and
# no extra fields, so the same files make the same zip.
web_make_zip() {
    rm -f "$web_zip" &&
        (cd "$web_site" && TZ=UTC0 zip -q -X -9 "$web_zip" "${web_site_files[@]}")
}
