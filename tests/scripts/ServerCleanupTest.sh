#!/usr/bin/env bash
# A page server that a script starts ends with the script however the script ends: at its end,
# on an error, interrupted by Ctrl+C (SIGINT to its process group) or killed with SIGTERM.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
set -m   # each script below in a process group of its own, as a terminal's foreground job is
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnivel-server-cleanup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/site"
echo page >"$work/site/index.html"

source "$root_dir/tests/scripts/TestSupport.sh"
has_pid() { [ -s "$work/pid" ]; }
gone() { ! kill -0 "$(cat "$work/pid")" 2>/dev/null; }

# scripted ENDING: a script that serves the site as the web tests do, writes the server's
# process id, and then ends as ENDING says, or waits to be interrupted.
scripted() {
    bash -c '
        set -euo pipefail
        root_dir=$1 ending=$3
        source "$root_dir/scripts/lib/setup.sh"
        source "$root_dir/scripts/lib/web.sh"
        port=$(python3 -c "import socket; s = socket.socket(); s.bind((\"127.0.0.1\", 0)); print(s.getsockname()[1])")
        web_serve "$2/site" "$port"
        echo "$web_server" >"$2/pid"
        case "$ending" in
            normal) exit 0 ;;
            error) false ;;
            waits) while :; do sleep 1; done ;;
        esac' scripted "$root_dir" "$work" "$1" &
    script=$!
}

for ending in normal error SIGINT SIGTERM; do
    echo "A script that serves the page, ended by: $ending"
    rm -f "$work/pid"
    case "$ending" in
        normal | error) scripted "$ending" ;;
        *) scripted waits ;;
    esac
    wait_for "the script to start its server" has_pid
    case "$ending" in
        SIGINT) kill -INT -- "-$script" ;;
        SIGTERM) kill -TERM "$script" ;;
    esac
    wait "$script" || true
    wait_for "the server (process $(cat "$work/pid")) to end with the script ended by $ending" gone
done
echo PASS
