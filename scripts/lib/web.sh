# The browser build's toolchain: a Debian 13 system of its own, made once by debootstrap, with
# Debian 13's emscripten and host Qt inside, and Qt for WebAssembly built there once,
# statically, from Debian 13's own qt6-base source into a cache outside the work tree. Sourced
# by scripts/web; `web_qt_build` is slow (most of an hour on a few cores) and never part of
# scripts/test, which would only ask `web_qt_ready`.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/apt.sh"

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
web_system_make() {
    web_system_ready && return 0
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
# right in /usr/share/emscripten.
web_run() {
    local system=${web_root_of_run:-$web_root}
    cp /etc/resolv.conf "$system/etc/resolv.conf" 2>/dev/null || true
    mkdir -p "$web_qt_prefix" "$web_qt_work"
    unshare --mount --fork -- bash -c '
        set -e
        root=$1 tree=$2 prefix=$3 work=$4
        shift 4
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
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    ' web "$system" "$root_dir" "$web_qt_prefix" "$web_qt_work" "$@"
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

# The cache folder names the version and a hash of the options, the toolchain system's packages
# and our patches, so changing any of them builds afresh beside the old build.
web_qt_key() {
    { printf '%s\n' "$web_qt_version" "$web_suite" "${web_packages[@]}" "${web_qt_options[@]}"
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
web_qt_source() {
    local found
    found=$(find "$web_qt_work/src" -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -1)
    if [ -z "$found" ]; then
        mkdir -p "$web_qt_work/src"
        web_run bash -c 'cd "$1" && apt-get source -q --only-source qt6-base' web "$web_qt_work/src" >&2 ||
            return 1
        found=$(find "$web_qt_work/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    fi
    [ -n "$found" ] || return 1
    local fix
    for fix in "${web_qt_patches[@]}"; do
        # Applied once: a second run finds it in place.
        patch -d "$found" -p1 -R --dry-run -s -f <"$fix" >/dev/null 2>&1 ||
            patch -d "$found" -p1 -s -f <"$fix" >&2 || return 1
    done
    echo "$found"
}

# Configured inside the system, with its emscripten and its host Qt (moc, rcc, uic of the very
# same version).
web_qt_configure() {
    local source
    source=$(web_qt_source) || return 1
    web_run cmake -S "$source" -B "$web_qt_work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DCMAKE_INSTALL_PREFIX="$web_qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${web_qt_options[@]}"
}

# The whole build; ninja picks up where an interrupted run stopped. The stamp records the
# Debian versions it was built with.
web_qt_build() {
    web_qt_ready && return 0
    web_system_make || return 1
    mkdir -p "$web_qt_work"
    if [ ! -f "$web_qt_work/build/build.ninja" ]; then
        web_qt_configure || return 1
    fi
    web_run cmake --build "$web_qt_work/build" --parallel "$(nproc)" &&
        web_run cmake --install "$web_qt_work/build" &&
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

# web_build_probe [DIR [cmake options...]]: the nested-loop probe (tests/web) against the cached
# Qt, built inside the system into DIR (build-web/probe by default): index.html,
# nested_loops_probe.js and .wasm, qtloader.js.
web_build_probe() {
    local dir=${1:-$root_dir/build-web/probe}
    shift || true
    mkdir -p "$dir"
    web_run "$web_qt_prefix/bin/qt-cmake" -S "$root_dir/tests/web" -B "$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release "${web_program_options[@]}" "$@" >/dev/null &&
        web_run cmake --build "$dir"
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
    web_host_inputs || return 1
    web_run "$web_qt_prefix/bin/qt-cmake" -S "$root_dir" -B "$web_build_dir/game" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release "${web_program_options[@]}" \
        -DTARNIVEL_WERROR=ON -DTARNIVEL_TESTS=OFF -DTARNIVEL_BENCH=OFF \
        -DTARNIVEL_RENDERED_PICTURES="$web_build_dir/host/windows/pictures" \
        -DTARNIVEL_FACE_DIR="$web_build_dir/face" >/dev/null &&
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
        web_third_party "$qt_source" >"$site/THIRD-PARTY.txt" &&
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
