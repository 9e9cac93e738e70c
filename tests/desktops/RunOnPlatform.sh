#!/usr/bin/env bash
# Runs a test program on the display that a platform's start script set up, when
# TARNIVEL_PLATFORM_ENV names the environment it wrote; otherwise as it is.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
if [ -n "${TARNIVEL_PLATFORM_ENV:-}" ]; then
    [ -r "$TARNIVEL_PLATFORM_ENV" ] || { echo "no display: $TARNIVEL_PLATFORM_ENV is missing" >&2; exit 1; }
    # shellcheck source=/dev/null
    source "$TARNIVEL_PLATFORM_ENV"
fi
exec "$@"
