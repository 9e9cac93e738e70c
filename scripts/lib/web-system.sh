# The browser build's toolchain: a Debian 13 system of its own, made once by debootstrap, with
# Debian 13's emscripten and host Qt inside, and the runner of commands inside it. Sourced by
# scripts/lib/web.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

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
# stamps every resource with it. The Qt for asyncify is seen once its folders exist
# (web_qt_build_of makes them).
web_run() {
    local binds=(--bind "$root_dir" --bind "$web_qt_prefix" --bind "$web_qt_work") dir
    mkdir -p "$web_qt_prefix" "$web_qt_work"
    for dir in "$web_qt_asyncify_prefix" "$web_qt_asyncify_work"; do
        [ -d "$dir" ] && binds+=(--bind "$dir")
    done
    chroot_run "${web_root_of_run:-$web_root}" "${binds[@]}" \
        EMSDK=/usr/share/emscripten ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH} -- "$@"
}
