# The browser build's benchmarks: the game, the game with its clock counted and the bare Qt
# window beside which it is judged, each built against the cached Qt for WebAssembly and
# staged as a site of the game's page shape; bench/web/drive-bench.mjs then drives them in the
# browsers. Sourced by scripts/bench after scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

web_bench_dir="$root_dir/build-bench-web"
# What the bench needs besides the web build's own: node for the driver (npm, which installs the
# driver's puppeteer-core, comes with this machine's nodejs), gzip for what a server sends.
web_bench_packages=(nodejs gzip)

# The game and web_pace_bench from one configuration of the game's tree, made as scripts/web
# makes the game (the same options but the benchmark's), and the bare window as a project of its
# own, with the same Qt and link options.
web_bench_build() {
    web_host_inputs &&
        web_configure_game "$web_bench_dir/game" -DTARNIVEL_BENCH=ON &&
        web_run cmake --build "$web_bench_dir/game" --parallel "$(nproc)" \
            --target tarnivel web_pace_bench >/dev/null &&
        web_configure "$root_dir/bench/web" "$web_bench_dir/bare" &&
        web_run cmake --build "$web_bench_dir/bare" >/dev/null || return 1
    web_qt_asyncify_ready || return 0
    web_bench_build_asyncify
}
# The game and the bare window again for asyncify, against the Qt for asyncify (or the one
# web_program_qt names): the module browsers without JSPI load.
web_bench_build_asyncify() {
    web_configure_game_asyncify "$web_bench_dir/game-asyncify" -DTARNIVEL_BENCH=OFF &&
        web_run cmake --build "$web_bench_dir/game-asyncify" --parallel "$(nproc)" --target tarnivel >/dev/null &&
        web_program_qt=${web_program_qt:-$web_qt_asyncify_prefix} \
            web_configure "$root_dir/bench/web" "$web_bench_dir/bare-asyncify" -DTARNIVEL_WEB_WAIT=ASYNCIFY &&
        web_run cmake --build "$web_bench_dir/bare-asyncify" >/dev/null
}

# web_bench_stage NAME MODULE DIR: build-bench-web/sites/NAME, the game's page (its links to the
# licences and the source left dangling: the page never loads them) over MODULE.js and .wasm
# from DIR, with Qt's loader and the game's icon, which the page loads as its favicon.
web_bench_stage() {
    local name=$1 module=$2 dir=$3 site="$web_bench_dir/sites/$1"
    rm -rf "$site" && mkdir -p "$site" &&
        sed -e "s/@SOURCE_ARCHIVE@/$web_source_archive_name/g" \
            -e "s/tarnivel\\.js/$module.js/; s/window\\.tarnivel_entry/window.${module}_entry/" \
            -e "s/\"tarnivel\\.wasm\"/\"$module.wasm\"/" \
            "$root_dir/packaging/web/index.html" >"$site/index.html" &&
        cp "$dir/$module.js" "$dir/$module.wasm" "$dir/qtloader.js" "$site/" &&
        cp "$web_build_dir/host/windows/pictures/icon-32px.png" "$site/tarnivel.png"
}

# The three programs' sites, and the floor: a page that draws nothing; where they are built, the
# game and the bare window for asyncify under asyncify/, each page loading its module by the
# names the page gives the module for JSPI (the bench's browser has JSPI).
web_bench_sites() {
    web_bench_stage game tarnivel "$web_bench_dir/game/windows" &&
        web_bench_stage pace web_pace_bench "$web_bench_dir/game/bench" &&
        web_bench_stage bare bare_window "$web_bench_dir/bare" &&
        rm -rf "$web_bench_dir/sites/floor" && mkdir -p "$web_bench_dir/sites/floor" &&
        cp "$root_dir/bench/web/floor.html" "$web_bench_dir/sites/floor/index.html" &&
        rm -rf "$web_bench_dir/sites/bar" && mkdir -p "$web_bench_dir/sites/bar" &&
        cp "$root_dir/bench/web/bar.html" "$web_bench_dir/sites/bar/index.html" || return 1
    rm -rf "$web_bench_dir/sites/asyncify"
    [ -f "$web_bench_dir/bare-asyncify/bare_window.wasm" ] || return 0
    web_bench_stage asyncify/game tarnivel "$web_bench_dir/game-asyncify/windows" &&
        web_bench_stage asyncify/bare bare_window "$web_bench_dir/bare-asyncify"
}

# A free port of the range this machine's users keep for such servers.
web_bench_port() {
    python3 - <<'PORT'
import socket
for port in range(8900, 9000):
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            continue
        print(port)
        break
PORT
}

# web_bench_run: builds and stages the sites, serves them on 127.0.0.1, drives the browsers
# (bench/web/drive-bench.mjs) and writes the "Browser" section of docs/performance.md. The raw
# figures stay in build-bench-web/results. SPAN_SECONDS (60) is each span of the game's pace,
# IDLE_SECONDS (15) and IDLE_ROUNDS (3) the untouched pages' spans (each page two: its opening,
# then settled) and paired rounds.
web_bench_run() {
    local results="$web_bench_dir/results" driver="$root_dir/bench/web/drive-bench.mjs"
    local port base span=${SPAN_SECONDS:-60} browser
    local idle_span=${IDLE_SECONDS:-15} idle_rounds=${IDLE_ROUNDS:-3}
    ensure_packages "${build_packages[@]}" "${web_host_packages[@]}" "${web_bench_packages[@]}" || return 1
    (cd "$root_dir/tests/web/driver" && npm ci --silent --no-audit --no-fund) || return 1
    echo "Browser: the game, the game with its clock counted and the bare window, for WebAssembly..."
    web_bench_build && web_bench_sites || return 1
    rm -rf "$results" && mkdir -p "$results"
    port=$(web_bench_port)
    [ -n "$port" ] || { echo "No free port in 8900-8999 for the browser bench" >&2; return 1; }
    web_serve "$web_bench_dir/sites" "$port" || return 1
    base="http://127.0.0.1:$port"
    local status=0
    echo "Browser: first painted frame, game and bare window by turns, ${WEB_ROUNDS:-25} rounds..."
    timed_part frames node "$driver" frames "$base" "${WEB_ROUNDS:-25}" "$results/frames.json" \
        2>>"$results/driver.log" || status=1
    if [ $status = 0 ] && [ -d "$web_bench_dir/sites/asyncify" ]; then
        echo "Browser: the same for the module that waits by asyncify, ${WEB_ROUNDS:-25} rounds..."
        timed_part frames-asyncify node "$driver" frames "$base/asyncify" "${WEB_ROUNDS:-25}" \
            "$results/frames-asyncify.json" 2>>"$results/driver.log" || status=1
    fi
    for browser in chromium firefox; do
        [ $status = 0 ] || break
        echo "Browser: $browser: nothing drawn, the bare window, the start and the main window left alone, $idle_rounds rounds of $idle_span s..."
        timed_part "idle-$browser" node "$driver" idle "$base" "$browser" "$idle_span" "$idle_rounds" \
            "$results/idle-$browser.json" 2>>"$results/driver.log" || status=1
    done
    for browser in chromium firefox; do
        [ $status = 0 ] || break
        echo "Browser: $browser: start window, main window, MKT, lottery box and hidden tab, $span s each..."
        timed_part "pace-$browser" node "$driver" pace "$base" "$browser" "$span" "$results/pace-$browser.json" \
            2>>"$results/driver.log" || status=1
    done
    web_stop_server
    if [ $status != 0 ]; then
        tail -n 20 "$results/driver.log" >&2
        echo "The browser bench failed (see $results/driver.log)" >&2
        return 1
    fi
    web_bench_report "$results" "$root_dir/docs/performance.md"
}

# web_bench_report RESULTS TARGET: the "Browser" section of TARGET, in place of the last one.
web_bench_report() {
    local versions
    versions=$(tr '\n' ';' <"$web_qt_prefix/.tarnivel-versions" | sed 's/;$//; s/;/, /g')
    /usr/bin/python3 "$root_dir/bench/web/report.py" "$1" "$2" "$web_bench_dir/sites" "$web_qt_version" \
        "$versions"
}
