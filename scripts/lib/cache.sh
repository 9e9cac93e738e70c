# The cache that long builds keep outside the work tree, for every checkout: where it is, and the
# lock each entry is made under, so that two commands never build one entry at once. Sourced by
# the scripts that fetch or cache.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Long builds (each Qt, each Debian 13 system) are kept here.
tarnivel_cache_dir="${TARNIVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnivel}"

# cache_locked ENTRY READY MAKE...: the command MAKE run under ENTRY's own lock, unless the
# command READY already says that ENTRY is made. A second command that needs ENTRY while the
# first makes it says in one line what it waits for, waits, and then asks READY again, so it
# uses the finished entry instead of building it a second time. The lock is a file beside the
# entry and is let go however MAKE ends, the whole process included.
cache_locked() {
    local entry=$1 ready=$2 lock status=0
    shift 2
    "$ready" && return 0
    mkdir -p "$(dirname "$entry")" || return 1
    exec {lock}>>"$entry.lock" || return 1
    if ! flock --nonblock "$lock"; then
        echo "Waiting for another command to finish making $(basename "$entry") in $(dirname "$entry")" >&2
        flock "$lock" || { exec {lock}>&-; return 1; }
    fi
    "$ready" || "$@" || status=$?
    exec {lock}>&-
    return "$status"
}

# logged_build WHAT PREFIX LIB FUNCTION: FUNCTION of scripts/lib/LIB, the slow build of WHAT
# into PREFIX, run at a lower priority with its output in PREFIX.work/build.log; on a failure
# the log's end is shown, and running the command again resumes the build.
logged_build() {
    local what=$1 prefix=$2 lib=$3 function=$4 log started
    mkdir -p "$prefix.work" || return 1
    log="$prefix.work/build.log"
    echo "Building $what, once, into $prefix"
    echo "(half an hour or more; progress in $log)"
    started=$(date +%s)
    if ! nice -n 5 bash -c 'root_dir=$1; source "$root_dir/scripts/lib/setup.sh"
                            source "$root_dir/scripts/lib/$2"; "$3"' \
            build "$root_dir" "$lib" "$function" >>"$log" 2>&1; then
        tail -n 40 "$log"
        echo "The build of $what failed; run the same command again to resume it." >&2
        return 1
    fi
    echo "$what built in $(( ($(date +%s) - started) / 60 )) min"
}
