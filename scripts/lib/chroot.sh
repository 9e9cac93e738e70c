# The one way a command runs inside a Debian system of the cache: as root, chrooted, in a mount
# namespace of its own, so that the kernel's file systems mounted for it go when it ends,
# however it ends. Sourced by the files of the Debian 13 test system and the web toolchain.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# chroot_run ROOT [--bind DIR]... [NAME=VALUE]... -- COMMAND...: COMMAND run inside the system
# in ROOT, each DIR of this machine bound at the same path inside, in a clean environment of
# HOME, LANG, TERM and PATH with each NAME=VALUE besides.
chroot_run() {
    local root=$1 binds=() settings=()
    shift
    while [ $# -gt 0 ]; do
        case $1 in
            --bind) binds+=("$2"); shift 2 ;;
            --) shift; break ;;
            *) settings+=("$1"); shift ;;
        esac
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    unshare --mount --fork -- bash -c '
        set -e
        root=$1 binds=$2
        shift 2
        mount --make-rprivate /
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        mkdir -p "$root/dev/shm"
        mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
        for ((; binds > 0; binds--)); do
            mkdir -p "$root$1"
            mount --bind "$1" "$root$1"
            shift
        done
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    ' chroot "$root" "${#binds[@]}" "${binds[@]}" "${settings[@]}" "$@"
}
