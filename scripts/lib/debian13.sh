# A Debian 13 (trixie) system in a folder of the cache, made once by debootstrap, and the README's
# test command run inside it on a copy of the work tree: the game built and tested with Debian
# 13's compiler and Qt as a player on Debian 13 would build it. Sourced by scripts/test.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/apt.sh"
source "$root_dir/scripts/lib/chroot.sh"

debian13_suite=trixie
debian13_root="$tarnivel_cache_dir/debian-13"
# Written only once the whole system is in place: a half-made folder is never taken for one.
debian13_stamp="$debian13_root/.tarnivel-complete"

debian13_ready() { [ -f "$debian13_stamp" ]; }

# Makes the folder: a minimal Debian 13 from the archive this machine's own apt sources use.
debian13_make() { cache_locked "$debian13_root" debian13_ready debian13_make_unlocked; }

debian13_make_unlocked() {
    local work="$debian13_root.work"
    echo "Making a Debian 13 system, once, in $debian13_root (a few minutes)"
    debootstrap_system "$debian13_suite" "$work" || return 1
    date -u +%FT%TZ >"$work/.tarnivel-complete"
    rm -rf "$debian13_root" && mv "$work" "$debian13_root" && rm -f "$work.log"
}

# debian13_run COMMAND...: COMMAND run as root inside the Debian 13 system.
debian13_run() {
    chroot_run "$debian13_root" CI="${CI:-}" TARNIVEL_IN_DEBIAN13=1 -- "$@"
}

# The copy of the work tree inside: every file git knows or would add, as it is now, changes not
# yet committed included. Its build folders stay inside from one run to the next.
debian13_tree=/root/tarnivel

debian13_copy_tree() {
    local inside="$debian13_root$debian13_tree"
    mkdir -p "$inside"
    # Files that went from the work tree go from the copy too; the build folders stay.
    find "$inside" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
    (cd "$root_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 -r tar --null -cf - --no-recursion --ignore-failed-read --) |
        tar -C "$inside" -xf -
    # A repository of its own, so that what asks git which files belong to the tree (reuse) is
    # told as in the work tree: the ignored ones do not.
    [ -d "$inside/.git" ] || git -C "$inside" init -q
}

# The README's test command inside Debian 13, on the copy of the work tree.
debian13_test() {
    debian13_make || return 1
    debian13_copy_tree || return 1
    echo "Debian 13: $debian13_tree/scripts/test in $debian13_root" \
         "(Debian $(cat "$debian13_root/etc/debian_version"))"
    debian13_run bash -c "cd $debian13_tree && scripts/test"
}

# debian13_deb_test DEB: the Debian package built here installed in Debian 13 by apt, with what
# it depends on there, a game played with it on a real X server through real input, as a player
# of Debian 13 would take the package built on Debian 12; removed again afterwards.
debian13_deb_test() {
    local deb=$1 inside=/root/tarnivel.deb
    debian13_ready && [ -d "$debian13_root$debian13_tree/build" ] || {
        echo "debian13_deb_test: run debian13_test first, which builds the tests there" >&2
        return 1
    }
    cp "$deb" "$debian13_root$inside" || return 1
    echo "Debian 13: $(basename "$deb") from Debian $(cat /etc/debian_version), installed and played"
    debian13_run bash -c "
        set -e
        trap 'apt-get remove -y -q tarnivel >/dev/null 2>&1 || true; rm -f $inside' EXIT
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $inside >/dev/null
        display=\$(mktemp -d)
        trap '$debian13_tree/tests/desktops/xvfb-openbox.sh stop \$display; apt-get remove -y -q tarnivel >/dev/null 2>&1 || true; rm -f $inside' EXIT
        $debian13_tree/tests/desktops/xvfb-openbox.sh start \$display >/dev/null
        source \$display/environment
        $debian13_tree/tests/windows/EndToEnd.sh /usr/games/tarnivel \
            $debian13_tree/build/tests/windows/window_screenshots"
}
