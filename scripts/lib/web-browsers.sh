# The site served on this machine alone and driven in Chromium and Firefox ESR by real input:
# the nested-loop probe and the game played to death. Sourced by scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/cleanup.sh"

# web_serve DIR PORT: DIR served on 127.0.0.1 alone, in the background, once it answers; sets
# web_server to the server's process id. The server is ended by web_stop_server or, at the
# latest, when the script ends, however it ends. Fails if the port is taken. The page's .wasm
# goes out as application/wasm, which streaming compilation needs (python's server knows it).
web_serve() {
    if web_port_answers "$2"; then
        echo "web_serve: something else already answers on 127.0.0.1:$2" >&2
        return 1
    fi
    python3 -m http.server --bind 127.0.0.1 --directory "$1" "$2" >/dev/null 2>&1 &
    web_server=$!
    at_exit web_stop_server
    # Once it answers, so that no browser asks before it listens; at most ten seconds.
    for _ in $(seq 200); do
        web_port_answers "$2" && kill -0 "$web_server" 2>/dev/null && return 0
        kill -0 "$web_server" 2>/dev/null || break
        sleep 0.05
    done
    web_stop_server
    echo "web_serve: the server on 127.0.0.1:$2 did not start" >&2
    return 1
}
web_stop_server() {
    [ -n "${web_server:-}" ] || return 0
    kill "$web_server" 2>/dev/null || true
    wait "$web_server" 2>/dev/null || true
    web_server=
}
web_port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# web_probe_test [OUTDIR]: the probe built, served on 127.0.0.1 and driven in Chromium and in
# Firefox ESR, by real clicks through four levels and the clock's box, by itself with two of
# the clock's boxes stacked, and with 200 stacked; logs, results (JSON) and screenshots in
# OUTDIR (build-web/probe-shots by default). Fails if any run did.
web_probe_test() {
    local out=${1:-$root_dir/build-web/probe-shots} dir=$root_dir/build-web/probe
    ensure_packages "${web_host_packages[@]}" || return 1
    web_build_probe "$dir" || return 1
    web_drive_probe "$dir" "$out" 8741 chromium firefox
}

# web_probe_test_without_jspi QT [OUTDIR]: the probe built to wait by asyncify, against the Qt for
# WebAssembly installed in QT (under the work tree: one built without native WebAssembly
# exceptions, which asyncify cannot handle, and with packaging/web/
# qt6-base-wasm-asyncify-nested-loops.patch after our other patch), into build-web/probe-asyncify,
# and driven as web_probe_test drives it: in Chromium and Firefox ESR with JSPI taken away before
# the page loads, and in WebKitGTK's MiniBrowser, which has none (package webkit2gtk-driver).
web_probe_test_without_jspi() {
    local qt=$1 out=${2:-$root_dir/build-web/probe-shots-asyncify} dir=$root_dir/build-web/probe-asyncify
    ensure_packages "${web_host_packages[@]}" webkit2gtk-driver xvfb || return 1
    web_program_qt=$qt web_build_probe "$dir" -DTARNIVEL_WEB_WAIT=ASYNCIFY || return 1
    web_drive_probe "$dir" "$out" 8743 chromium:no-jspi firefox:no-jspi webkit
}

# web_drive_probe DIR OUTDIR PORT BROWSER[:no-jspi]...: the probe built in DIR served on PORT and
# driven in each BROWSER by real clicks through four levels and the clock's box, by itself with
# two of the clock's boxes stacked, and with 200 stacked. Fails if any run did, naming it.
web_drive_probe() {
    local dir=$1 out=$2 port=$3 driver=$root_dir/tests/web/driver status=0 browser mode
    shift 3
    (cd "$driver" && npm ci --silent --no-audit --no-fund) || return 1
    web_serve "$dir" "$port" || return 1
    for browser in "$@"; do
        for mode in click auto deep:200; do
            # shellcheck disable=SC2046  # "chromium:no-jspi" is two words for the driver
            node "$driver/drive-probe.mjs" "http://127.0.0.1:$port/index.html" $(tr : ' ' <<<"$browser") \
                "$out" "$mode" >/dev/null 2>&1 ||
                { echo "probe: $browser $mode failed (see $out)" >&2; status=1; }
        done
    done
    web_stop_server
    return $status
}

# web_stage_play DIR [ASYNCIFY]: screen_play's page in DIR, the players' page with the program's
# names changed and one line more on exit: "exit|CODE|CRASHED" on the console, for the tests to
# read the program's exit status by; with ASYNCIFY, screen_play built to wait by asyncify
# (build-web/game-asyncify), which the page loads in a browser without JSPI. Its first script is
# tests/web/play-hooks.js, which a driver without the page's console (WebKit's) asks by the
# page's address to keep its lines and run scripts before the page's own; unasked, it does nothing.
web_stage_play() {
    local dir=$1 asyncify=${2:-} game=$web_build_dir/game/windows
    local other=$web_build_dir/game-asyncify/windows
    rm -f "$dir"/screen_play-asyncify.*
    mkdir -p "$dir" &&
        sed -e 's/tarnivel_entry/screen_play_entry/; s/"tarnivel.js"/"screen_play.js"/' \
            -e 's/"tarnivel.wasm"/"screen_play.wasm"/' \
            -e 's/"tarnivel-asyncify.js"/"screen_play-asyncify.js"/; s/"tarnivel-asyncify.wasm"/"screen_play-asyncify.wasm"/' \
            -e 's/onExit: exit => say(/onExit: exit => console.log("exit|" + exit.code + "|" + exit.crashed) || say(/' \
            -e 's|^<meta charset="utf-8">$|&\n<script src="play-hooks.js"></script>|' \
            "$root_dir/packaging/web/index.html" >"$dir/index.html" &&
        cp "$game/screen_play.js" "$game/screen_play.wasm" "$game/qtloader.js" "$root_dir/tests/web/play-hooks.js" "$dir/" &&
        cp "$web_build_dir/host/windows/pictures/icon-32px.png" "$dir/tarnivel.png" || return 1
    if [ -n "$asyncify" ]; then
        cp "$other/screen_play.js" "$dir/screen_play-asyncify.js" &&
            cp "$other/screen_play.wasm" "$dir/screen_play-asyncify.wasm" || return 1
    fi
    # Each change made, or the tests would play another page than they think.
    local wanted
    for wanted in screen_play_entry '"screen_play.js"' '"screen_play.wasm"' '"screen_play-asyncify.js"' \
                  '"screen_play-asyncify.wasm"' '"exit|"' '<script src="play-hooks.js">'; do
        grep -qF "$wanted" "$dir/index.html" || { echo "web_stage_play: no $wanted in the page" >&2; return 1; }
    done
}

# screen_play for asyncify, in build-web/game-asyncify after the game for asyncify.
web_build_screen_play_asyncify() {
    web_build_game_asyncify && web_run cmake --build "$web_build_dir/game-asyncify" --target screen_play
}

# web_game_test [OUTDIR]: screen_play built, its page staged in build-web/play and served on
# 127.0.0.1, and played by real input in Chromium and in Firefox ESR (tests/web/driver/
# play-game.mjs); where the Qt for asyncify is in the cache, screen_play built for asyncify
# too and played in Chromium and in Firefox ESR with JSPI taken away before the page loads, and
# with TARNIVEL_WEB_WEBKIT=1 in WebKitGTK's MiniBrowser, which has none (package
# webkit2gtk-driver; one line says so where the Qt is not, and one line names each case a
# browser is not played in, with why); then the
# nested-loop probe (web_probe_test). Each browser's log and results (JSON) in OUTDIR
# (build-web/test by default). Fails if any failed, naming it.
web_game_test() {
    local out=${1:-$web_build_dir/test} dir=$web_build_dir/play port=8842
    local driver=$root_dir/tests/web/driver status=0 browser started asyncify= name result
    local browsers=(chromium firefox)
    web_qt_asyncify_ready && asyncify=1
    ensure_packages "${web_host_packages[@]}" ${asyncify:+webkit2gtk-driver xvfb} || return 1
    web_build_screen_play >/dev/null || { echo "web tests: screen_play did not build" >&2; return 1; }
    if [ -n "$asyncify" ]; then
        web_build_screen_play_asyncify >/dev/null ||
            { echo "web tests: screen_play for asyncify did not build" >&2; return 1; }
        browsers+=(chromium:no-jspi firefox:no-jspi)
        # A whole WebKit run once found the page answering nothing for 25 s, a fault whose cause
        # is not yet known: until it is, WebKit plays only when asked, so that a run it would
        # fail now and then is not every run's.
        if [ -n "${TARNIVEL_WEB_WEBKIT:-}" ]; then
            browsers+=(webkit)
        else
            echo "skip web game in WebKit: the page once stopped answering in it, cause not yet found (TARNIVEL_WEB_WEBKIT=1 plays it)"
        fi
    else
        echo "skip web game without JSPI (Chromium, Firefox, WebKit): no Qt for asyncify in $web_qt_asyncify_prefix (scripts/web builds it)"
    fi
    web_stage_play "$dir" $asyncify || return 1
    (cd "$driver" && npm ci --silent --no-audit --no-fund) || return 1
    mkdir -p "$out"
    web_serve "$dir" "$port" || return 1
    for browser in "${browsers[@]}"; do
        started=$(date +%s)
        name=${browser/:no-jspi/ without JSPI}
        [ "$browser" = webkit ] && name=WebKit
        result=$out/play-${browser/:no-jspi/-nojspi}
        # shellcheck disable=SC2046  # "chromium:no-jspi" is two words for the driver
        if node "$driver/play-game.mjs" "http://127.0.0.1:$port/index.html" $(tr : ' ' <<<"$browser") \
            "$out" >/dev/null 2>&1; then
            echo "ok   web game in $name ($(( $(date +%s) - started )) s)"
        else
            echo "FAIL web game in $name: $(node -e '
                const r = JSON.parse(require("fs").readFileSync(process.argv[1]));
                console.log(r.failures.join("; "))' "$result.json" 2>/dev/null ||
                echo "no result") (see $result.log)" >&2
            status=1
        fi
        node -e '
            const r = JSON.parse(require("fs").readFileSync(process.argv[1]));
            for (const s of r.skipped ?? []) console.log(`skip web game case ${s.name} in ${process.argv[2]}: ${s.reason}`)' \
            "$result.json" "$name" 2>/dev/null || true
    done
    web_stop_server
    web_probe_test "$out/probe" || status=1
    return $status
}
