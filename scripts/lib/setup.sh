# Shared set-up for the README's commands: install what is missing, then configure and build.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by scripts/play, scripts/test and the other scripts; not run on its own.

root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# What building the game needs: Qt's SVG module for the build's render tool, which draws the
# pictures' bitmaps, the font, because it draws their text too, libxcb's XKB library, with
# which the game asks an X server to repeat a held key with presses alone, and libpng, which
# reads the bitmaps.
build_packages=(cmake g++ make libgtest-dev libbenchmark-dev qt6-base-dev qt6-svg-dev
                fonts-liberation2 libxcb1-dev libxcb-xkb-dev libpng-dev)
# What the tests need besides: a real X server with input and a window manager, a Wayland
# compositor and Qt's Wayland platform, the compositor's X server and the X servers' key-repeat
# switch for keys held down, the desktop-file validators, Debian's package checker, the licence
# checker of the source tree with git, which tells it the tree's files, the start-up probe's
# headers, since scripts/test runs every benchmark once, and python3, whose page server the
# scripts' own tests start and end.
test_packages=(xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox weston xwayland
               qt6-wayland desktop-file-utils appstream dpkg-dev file lintian reuse git
               libxcb1-dev libxcb-damage0-dev python3)
# What scripts/bench needs besides: the X server, the start-up probe's headers, the report writer.
bench_packages=(xvfb libxcb1-dev libxcb-damage0-dev python3)

# Installs the packages that are not installed yet; a second run asks nothing of apt.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local install=(apt-get install -y --no-install-recommends "${missing[@]}")
    local runner=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            runner=(sudo)
        else
            echo "Missing packages. Install them with:" >&2
            echo "  sudo apt-get update && sudo ${install[*]}" >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get update -q >/dev/null &&
        DEBIAN_FRONTEND=noninteractive "${runner[@]}" "${install[@]}" -q
}

# The one configuration of build/, shared by scripts/play and scripts/test so neither rebuilds
# the other's work.
main_build_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIVEL_WERROR=ON)

# configure_and_build DIR [cmake options...]: an incremental build in DIR under the project.
configure_and_build() {
    local dir="$root_dir/$1"
    shift
    cmake -S "$root_dir" -B "$dir" "$@" >/dev/null || return 1
    cmake --build "$dir" --parallel "$(nproc)" ${build_target:+--target "$build_target"}
}

# The sanitizer build, in build-asan: AddressSanitizer and UndefinedBehaviorSanitizer, every
# time limit five times as long. sanitizer_environment sets the options for the build as well as
# the tests, since the build runs the test programs to list their tests. The allocations' stacks
# are taken by frame pointers (the sanitizers' default), which is cheap; Qt's own libraries have
# none, so a stack through them stops there, and lsan.supp names the libraries a leak's first
# frames lie in.
sanitizer_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
sanitizer_build_options=("${main_build_options[@]}" -DTARNIVEL_TEST_TIME_SCALE=5
                         "-DCMAKE_CXX_FLAGS=$sanitizer_flags" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizer_flags")
sanitizer_environment() {
    export ASAN_OPTIONS=detect_stack_use_after_return=1
    export LSAN_OPTIONS=suppressions=$root_dir/tests/reliability/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1
}

# source_date_epoch: the date every built file carries, in seconds since 1970: the caller's
# SOURCE_DATE_EPOCH if it gives one, else the last commit's date; in an unpacked source archive,
# which has no history, its files' own date, which git archive set to that commit's.
source_date_epoch() {
    [ -n "${SOURCE_DATE_EPOCH:-}" ] && { echo "$SOURCE_DATE_EPOCH"; return; }
    git -C "$root_dir" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root_dir/CMakeLists.txt"
}

# release_environment: what the packaging scripts build under, so that the same source gives the
# same bytes whoever builds it, wherever and whenever: every date written is source_date_epoch's
# (Qt's rcc stamps each resource with SOURCE_DATE_EPOCH, CPack each archive member), and new
# files get the modes a package expects (CPack takes the .deb's members' modes from the files it
# writes), whatever the builder's umask.
release_environment() {
    SOURCE_DATE_EPOCH=$(source_date_epoch) || return 1
    export SOURCE_DATE_EPOCH
    umask 022
}

# The game's version, as the top-level CMakeLists.txt names it.
tarnivel_version=$(sed -n 's/^project(Tarnivel VERSION \([0-9.]*\) .*/\1/p' "$root_dir/CMakeLists.txt")

# make_source_archive OUTPUT PATCH...: the source the GPL asks us to offer beside a build: git
# archive of the commit built, which holds our patches to Qt (each PATCH must be committed).
# Changes not yet committed are built but not archived, so a tree that has them is named. Every
# member carries the commit's date; the modes and the line ends are git's own, whatever the
# builder's git configuration says of them.
make_source_archive() {
    local output=$1 fix
    shift
    for fix in "$@"; do
        git -C "$root_dir" ls-files --error-unmatch "$fix" >/dev/null 2>&1 || {
            echo "$fix is not committed, so the source archive would lack it" >&2
            return 1
        }
    done
    if [ -n "$(git -C "$root_dir" status --porcelain --untracked-files=no)" ]; then
        echo "Note: $(basename "$output") holds HEAD, without the uncommitted changes built" \
             "beside it" >&2
    fi
    mkdir -p "$(dirname "$output")"
    git -C "$root_dir" -c tar.umask=022 -c core.autocrlf=false -c core.eol=lf \
        -c tar.tar.xz.command="xz -9 -T1 -c" archive --format=tar.xz \
        --prefix="Tarnivel-$tarnivel_version/" -o "$output" HEAD
}
