# Fetching through the machine's own apt: the archive its sources name, and source packages by
# a private configuration, kept in the cache, that leaves the machine's sources as they are.
# Sourced by the scripts that fetch or cache.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/cache.sh"

# machine_archive SUITE: the address of the archive the machine's own apt sources fetch SUITE's
# main component from, whichever mirror or proxy they name: source packages come by the same road
# as the machine's binary ones.
machine_archive() {
    apt-get indextargets --format '$(RELEASE) $(COMPONENT) $(REPO_URI)' 2>/dev/null |
        awk -v suite="$1" '$1 == suite && $2 == "main" {print $3; exit}'
}

# private_apt_source PACKAGE DEST: `apt-get source` through a private apt configuration with its
# own deb-src entry, lists and cache, leaving the machine's apt sources as they are. The entry
# names the archive the machine already uses for its own release. One command at a time uses
# that configuration: apt refuses a second instead of waiting.
private_apt_source() { cache_locked "$tarnivel_cache_dir/apt" false private_apt_source_unlocked "$@"; }

private_apt_source_unlocked() {
    local package=$1 dest=$2 apt_dir="$tarnivel_cache_dir/apt" suite archive
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    archive=$(machine_archive "$suite")
    [ -n "$archive" ] || {
        echo "No apt source of this machine serves $suite main (apt-get update first?)" >&2
        return 1
    }
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$dest"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
         "$archive $suite main" >"$apt_dir/sources.list"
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

# debootstrap_system SUITE DIR: a minimal Debian SUITE made afresh in DIR by debootstrap, from the
# archive this machine's own apt sources use (the one that serves its own release serves the
# others too), with the machine's apt proxy settings, if it has any, and no service started by
# what is installed there. Sets debootstrap_archive to that archive; its log is DIR.log.
debootstrap_system() {
    local suite=$1 dir=$2
    debootstrap_archive=$(machine_archive "$(. /etc/os-release && echo "$VERSION_CODENAME")")
    [ -n "$debootstrap_archive" ] || {
        echo "No apt source of this machine names its archive" >&2
        return 1
    }
    ensure_packages debootstrap debian-archive-keyring || return 1
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$suite" "$dir" "$debootstrap_archive" >"$dir.log" 2>&1 || {
        tail -n 20 "$dir.log" >&2
        return 1
    }
    apt-config dump | grep -i '::proxy' >"$dir/etc/apt/apt.conf.d/90machine-proxy" || true
    printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
    chmod +x "$dir/usr/sbin/policy-rc.d"
}

# neutral_source_paths SOURCE BUILD: the compiler flags that write Qt's source and build folders
# into what is built (assertions' file names) as neutral paths, not as the cache's under the
# builder's home.
neutral_source_paths() {
    echo "-ffile-prefix-map=$1=/usr/src/qt6-base -ffile-prefix-map=$2=/usr/src/qt6-base-build"
}

# patched_qt_source WORK FETCH PATCH...: the folder of qt6-base's source under WORK/src, unpacked
# there once by the command FETCH (given WORK/src), with each PATCH applied once, in order: a
# second run finds them in place. A patch that changes what an earlier one added leaves the
# earlier one impossible to take back alone, and patch(1) told to apply it again would apply
# what hunks it can: so each applied patch's hash is noted in WORK/src/.applied-patches, and a
# source patched before the note existed is recognised by taking the longest part of the series
# that it holds back, last first, from a copy of the files it touches. Prints the folder.
patched_qt_source() {
    local src=$1/src fetch=$2 found fix hash applied
    shift 2
    applied=$src/.applied-patches
    found=$(find "$src" -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -1)
    if [ -z "$found" ]; then
        mkdir -p "$src"
        "$fetch" "$src" >&2 || return 1
        found=$(find "$src" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    fi
    [ -n "$found" ] || return 1
    local first
    for ((first = $#; first > 1; first--)); do
        [ ! -f "$applied" ] && patch_series_applied "$found" "${@:1:first}" || continue
        for fix in "${@:1:first}"; do sha256sum <"$fix" | cut -d' ' -f1; done >"$applied" || return 1
    done
    for fix in "$@"; do
        hash=$(sha256sum <"$fix" | cut -d' ' -f1) || return 1
        grep -qsxF "$hash" "$applied" && continue
        patch -d "$found" -p1 -R --dry-run -s -f <"$fix" >/dev/null 2>&1 ||
            patch -d "$found" -p1 -s -f <"$fix" >&2 || return 1
        echo "$hash" >>"$applied" || return 1
    done
    echo "$found"
}

# patch_series_applied DIR PATCH...: whether every PATCH was applied to DIR in that order; DIR is
# left as it is.
patch_series_applied() {
    local dir=$1 copy file i status=0
    shift
    copy=$(mktemp -d) || return 1
    while read -r file; do
        [ -f "$dir/$file" ] || continue
        mkdir -p "$copy/$(dirname "$file")" && cp "$dir/$file" "$copy/$file" || status=1
    done < <(sed -n 's/^+++ [^/]*\/\([^\t]*\).*/\1/p' "$@" | sort -u)
    for ((i = $#; i > 0 && status == 0; i--)); do
        patch -d "$copy" -p1 -R -s -f <"${!i}" >/dev/null 2>&1 || status=1
    done
    rm -rf "$copy"
    return $status
}
