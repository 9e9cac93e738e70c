#!/usr/bin/env bash
# Times the Windows build's start-up under Wine: from the start of tarnivel.exe to its start
# window mapped on the X server, beside the bare static Qt window built the same way
# (baseline_window.exe), taking turns in one run. Prints both medians and their ratio.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#   bench/wine-startup.sh STARTUP_PROBE GAME.exe BASELINE.exe [RUNS]
#
# STARTUP_PROBE is the Linux build's bench/startup_probe.
set -euo pipefail
probe=$(realpath "$1")
game=$(realpath "$2")
baseline=$(realpath "$3")
runs=${4:-40}
source "$(dirname "$0")/../scripts/lib/wine.sh"
trap wine_cleanup EXIT

# No window manager: the probe hears of each top-level window as it is mapped on the root.
wine_x_server
wine_prefix
# The server stays up between runs, so no program pays for starting it.
"$wineserver" -w
"$wineserver" -p
for name in game baseline; do
    printf '#!/bin/sh\nexec "%s" "%s"\n' "$wine" "${!name}" >"$wine_work/$name"
    chmod +x "$wine_work/$name"
done
"$probe" "$runs" 0 "$wine_work/game" "$wine_work/baseline" >"$wine_work/report.json"
python3 - "$wine_work/report.json" <<'PY'
import json, statistics, sys
programs = json.load(open(sys.argv[1]))["programs"]
medians = []
for program, name in zip(programs, ["tarnivel.exe", "baseline_window.exe"]):
    shown = [ms for ms in program["mapped_ms"] if ms >= 0]
    if len(shown) < len(program["mapped_ms"]):
        sys.exit(f"{name}: {len(program['mapped_ms']) - len(shown)} runs never showed a window")
    medians.append(statistics.median(shown))
    print(f"{name}: median {medians[-1]:.0f} ms to a shown window over {len(shown)} runs "
          f"(from {min(shown):.0f} to {max(shown):.0f} ms)")
print(f"ratio: {medians[0] / medians[1]:.2f} (budget 1.2)")
PY
