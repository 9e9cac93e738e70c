# The browser build, each job in a file of its own: the toolchain's Debian 13 system and its
# runner (web-system.sh), Qt for WebAssembly (web-qt.sh), the game, the site and the zip
# (web-build.sh), THIRD-PARTY.txt (web-licences.sh), and the pages served and played in the
# browsers (web-browsers.sh). Sourced by scripts/web, scripts/test, scripts/bench and
# scripts/screenshots.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/apt.sh"
source "$root_dir/scripts/lib/chroot.sh"
source "$root_dir/scripts/lib/thirdparty.sh"
for part in system qt build licences browsers; do
    source "$root_dir/scripts/lib/web-$part.sh"
done
unset part
