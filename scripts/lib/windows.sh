# The Windows build's parts: the game and the rules' tests cross-built against Qt for Windows
# and GoogleTest for Windows (windows-qt.sh builds both once, into the cache); the zip, the
# installer, the source archive and their THIRD-PARTY.txt (windows-licences.sh); the tests
# under Wine. Sourced by scripts/windows, scripts/test, scripts/release and scripts/screenshots.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

source "$root_dir/scripts/lib/apt.sh"
source "$root_dir/scripts/lib/windows-qt.sh"
source "$root_dir/scripts/lib/windows-licences.sh"

# What the cross build needs on the host: the compiler, the host Qt's tools and CMake files
# (moc, rcc, uic run on Linux), libpng (the host build of the render tool configures the whole
# tree), the source client, Wine for the tests with the X tools they drive it by (a Russian
# keyboard layout, the clipboard), the font built into the exe (its package holds its licence
# too), zip, wixl for the installer with msitools to set and read its summary and faketime to
# hold wixl's clock, and git and xz for the source archive.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build dpkg-dev patch
                  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libpng-dev googletest
                  wine64 fonts-wine xvfb xauth xdotool x11-utils x11-xkb-utils xclip openbox
                  imagemagick fonts-liberation2 git xz-utils zip wixl msitools faketime)

windows_build_dir="$root_dir/build-windows"
# -O2 as on Linux: GCC 12 at -O3 warns falsely of overlapping copies inside std::string.
windows_generator=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
[ -n "$windows_ccache" ] && windows_generator+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The host's picture renderer: the build runs it to turn our SVGs into the bitmaps and the icon.
windows_render_tool() {
    cmake -S "$root_dir" -B "$windows_build_dir/host" "${windows_generator[@]}" \
        -DTARNIVEL_TESTS=OFF -DTARNIVEL_BENCH=OFF >/dev/null &&
        cmake --build "$windows_build_dir/host" --parallel "$(nproc)" --target render_icon >/dev/null &&
        echo "$windows_build_dir/host/render_icon"
}

# The game and the baseline window, against the cached Qt, in build-windows/game.
windows_build_game() {
    local render_tool
    render_tool=$(windows_render_tool) || return 1
    cmake -S "$root_dir" -B "$windows_build_dir/game" "${windows_generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$windows_qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$windows_toolchain" \
        -DTARNIVEL_WERROR=ON -DTARNIVEL_TESTS=OFF -DTARNIVEL_BENCH=ON \
        -DTARNIVEL_RENDER_TOOL="$render_tool" >/dev/null &&
        cmake --build "$windows_build_dir/game" --parallel "$(nproc)"
}

# The test programs that windows_wine_tests runs, by their paths in build-windows/tests: the
# rules' suites, each run whole, and the toolkit's and the windows' in-process suites, run one
# case per process as CTest runs them on Linux.
windows_whole_test_programs=(tests/game/game_tests.exe tests/reliability/model_reliability_tests.exe)
windows_each_test_programs=(tests/toolkit/toolkit_tests.exe tests/windows/windows_tests.exe)
windows_test_programs=("${windows_whole_test_programs[@]}" "${windows_each_test_programs[@]}")

# The test programs, against the cached Qt and GoogleTest, in build-windows/tests. Nothing runs
# them at build time (PRE_TEST): they are Windows programs.
windows_build_tests() {
    local render_tool dir="$windows_build_dir/tests"
    windows_gtest_build || return 1
    render_tool=$(windows_render_tool) || return 1
    # A folder configured without Qt, as the rules' tests once were, is configured afresh: CMake
    # reads the toolchain file only when it first configures a folder.
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_TOOLCHAIN_FILE.*qt\.toolchain\.cmake$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -S "$root_dir" -B "$dir" "${windows_generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$windows_qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$windows_toolchain" \
        -DTARNIVEL_WERROR=ON -DTARNIVEL_BENCH=OFF -DTARNIVEL_RENDER_TOOL="$render_tool" \
        -DGTest_DIR="$windows_gtest_prefix/lib/cmake/GTest" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null &&
        cmake --build "$dir" --parallel "$(nproc)" \
            --target $(basename -s .exe "${windows_test_programs[@]}")
}

# The game's version, as the top-level CMakeLists.txt gives it to the exe's version resource.
windows_version=$tarnivel_version
windows_zip="$windows_build_dir/Tarnivel-$windows_version-win64.zip"
windows_msi="$windows_build_dir/Tarnivel-$windows_version-win64.msi"
windows_source_archive="$windows_build_dir/Tarnivel-$windows_version-source.tar.xz"
# The version after this one, which only the upgrade test builds an installer for.
windows_later_version="${windows_version%.*}.$(( ${windows_version##*.} + 1 ))"

# windows_text FILE: FILE as Notepad reads it whatever the system's code page: UTF-8 with a
# byte-order mark, CRLF line ends.
windows_text() { printf '\xef\xbb\xbf'; sed 's/\r$//; s/$/\r/' "$1"; }

# What the zip and the installer hold, in build-windows/zip: tarnivel.exe, a short README.txt,
# the GPL 3 as LICENSE.txt and THIRD-PARTY.txt, the texts as windows_text makes them. Each file
# carries the commit's date and a fixed mode, whatever the clock and the umask of the build.
windows_release_files=(tarnivel.exe README.txt LICENSE.txt THIRD-PARTY.txt)
windows_stage="$windows_build_dir/zip"
windows_stage_release() {
    local stage=$windows_stage qt_source date
    qt_source=$(windows_qt_source) && date=$(source_date_epoch) || return 1
    rm -rf "$stage" && mkdir -p "$stage" &&
        cp "$windows_build_dir/game/windows/tarnivel.exe" "$stage/" &&
        windows_text "$root_dir/packaging/windows/README.txt" >"$stage/README.txt" &&
        windows_text "$root_dir/LICENSE" >"$stage/LICENSE.txt" &&
        windows_third_party "$qt_source" >"$stage/THIRD-PARTY.lf" &&
        windows_text "$stage/THIRD-PARTY.lf" >"$stage/THIRD-PARTY.txt" &&
        rm "$stage/THIRD-PARTY.lf" &&
        chmod 0755 "$stage/tarnivel.exe" &&
        chmod 0644 "$stage/README.txt" "$stage/LICENSE.txt" "$stage/THIRD-PARTY.txt" &&
        touch -d "@$date" "$stage"/*
}

# The download for players who install nothing. The same files make the same zip: members in a
# fixed order with the stage's dates and modes, and no extra fields (those would record each
# file's access and change times and its owner); zip writes local times, so the time zone is
# fixed too.
windows_make_zip() {
    windows_stage_release || return 1
    rm -f "$windows_zip" &&
        (cd "$windows_stage" && TZ=UTC0 zip -q -X -9 "$windows_zip" "${windows_release_files[@]}")
}

# windows_uuid NAMESPACE NAME: the name-based (SHA-1, version 5) UUID of NAME in NAMESPACE, in
# capitals as Windows Installer writes its codes: the same name gives the same code every time.
windows_uuid() {
    local hex bytes
    bytes=$(printf '%s' "${1//-/}" | sed 's/../\\x&/g')
    hex=$({ printf "$bytes"; printf '%s' "$2"; } | sha1sum | cut -c1-32) || return 1
    printf '%s-%s-5%s-%x%s-%s\n' "${hex:0:8}" "${hex:8:4}" "${hex:13:3}" \
        $(( (0x${hex:16:1} & 0x3) | 0x8 )) "${hex:17:3}" "${hex:20:12}" | tr a-f A-F
}

windows_wxs="$root_dir/packaging/windows/tarnivel.wxs"
# The upgrade code, which every version of the installer shares.
windows_upgrade_code() {
    sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$windows_wxs" | head -n 1
}

# windows_make_msi [VERSION OUTPUT]: the installer, by default $windows_msi at the game's version;
# another version only for the upgrade test. It packs the zip's files, staged afresh, and the
# icon file.
# wixl would make a new package code and write its clock's time into the summary information
# each run, so the package code is made from the bytes packed and wixl runs with its clock
# stopped at the commit's date (in UTC, as it reads that date as local time); the cabinet takes
# the files' dates, the stage's.
windows_make_msi() {
    local version=${1:-$windows_version} msi=${2:-$windows_msi} stage="$windows_build_dir/msi"
    local upgrade_code product_code package_code date
    windows_stage_release || return 1
    upgrade_code=$(windows_upgrade_code) && [ -n "$upgrade_code" ] || {
        echo "No UpgradeCode in $windows_wxs" >&2
        return 1
    }
    date=$(source_date_epoch) || return 1
    rm -rf "$stage" && mkdir -p "$stage" "$(dirname "$msi")" &&
        cp -p "${windows_release_files[@]/#/$windows_stage/}" "$stage/" &&
        cp "$windows_build_dir/game/windows/tarnivel.ico" "$stage/" &&
        chmod 0644 "$stage/tarnivel.ico" && touch -d "@$date" "$stage/tarnivel.ico" || return 1
    product_code=$(windows_uuid "$upgrade_code" "Tarnivel $version") &&
        package_code=$(windows_uuid "$upgrade_code" "$(
            cd "$stage" && { echo "$version"; sha256sum <"$windows_wxs"; sha256sum -- *; } | sha256sum)") ||
        return 1
    rm -f "$msi"
    (cd "$stage" && TZ=UTC0 NO_FAKE_STAT=1 faketime -f "$(date -u -d "@$date" '+%F %T')" \
        wixl --arch x64 -D Version="$version" -D ProductCode="$product_code" \
            -o "$msi" "$windows_wxs") || return 1
    msibuild "$msi" -s "Tarnivel $version" "Tarnivel developers" "x64;1033" "{$package_code}" ||
        return 1
    # The summary as Windows reads it: the codes and the date above, or the build is wrong.
    local summary
    summary=$(TZ=UTC0 msiinfo suminfo "$msi") &&
        grep -qx "Revision number (UUID): {$package_code}" <<<"$summary" &&
        grep -qx "Created: $(date -u -d "@$date" '+%a %b %e %H:%M:%S %Y')" <<<"$summary" || {
        echo "$msi does not carry its package code and the commit's date:" >&2
        echo "$summary" >&2
        return 1
    }
}

# The source the GPL asks us to offer beside the zip, with our patches to Qt in it.
windows_make_source_archive() { make_source_archive "$windows_source_archive" "${windows_qt_patches[@]}"; }

# The Windows tests under Wine: the test programs and the zip, then the installer, with a later
# version of it made from the same files to show that it replaces this one.
windows_wine_tests() {
    local later="$windows_build_dir/upgrade-test/Tarnivel-$windows_later_version-win64.msi"
    "$root_dir/tests/windows-wine/wine-tests.sh" "$windows_zip" "$windows_build_dir/screenshots/game" \
        --whole "${windows_whole_test_programs[@]/#/$windows_build_dir/tests/}" \
        --each "${windows_each_test_programs[@]/#/$windows_build_dir/tests/}" &&
        windows_make_msi "$windows_later_version" "$later" &&
        "$root_dir/tests/windows-wine/msi-tests.sh" "$windows_msi" "$later" \
            "$windows_build_dir/screenshots/msi"
}
