#!/usr/bin/env bash
# The Windows installer under Wine, in a throwaway prefix, as one user without a window: it
# installs the game into the user's own folders with a Start-menu shortcut and an entry in the
# list of installed programs; the game starts from the shortcut's target and plays; uninstalling
# leaves nothing behind; a later version replaces this one, and this one does not go over it.
# Every wait is for a condition, bounded by a time-out.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#   msi-tests.sh MSI LATER_MSI SCREENSHOTS
#
# LATER_MSI is the game packed as the next version (the same upgrade code, another product code).
# Needs msitools for reading the packages.
set -euo pipefail
msi=$(realpath "$1")
later=$(realpath "$2")
shots=$(realpath -m "$3")

source "$(dirname "$0")/../../scripts/lib/wine.sh"
# Wine's menu builder would copy each Start-menu shortcut into this machine's own desktop menu,
# outside the prefix.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
work=$wine_work
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    wine_cleanup
}
trap cleanup EXIT
fail() {
    echo "msi-tests: $*" >&2
    exit 1
}
source "$(dirname "$0")/game-window.sh"

# property MSI NAME: a value of the package's Property table.
property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name {print $2}'
}

# What the package asks of Windows, read before anything is installed. Wine runs everything with
# every right, so a per-user install is shown here: the summary's word count says the package
# needs no elevated rights (8), besides being compressed (2), and no ALLUSERS property makes it
# an install for all users.
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\) .*/\1/p')
[ -n "$word_count" ] && (( (word_count & 8) && (word_count & 2) )) ||
    fail "the package's word count is \"$word_count\", not compressed and without elevation"
[ -z "$(property "$msi" ALLUSERS)" ] || fail "the package sets ALLUSERS: a per-machine install"
version=$(property "$msi" ProductVersion)
product_code=$(property "$msi" ProductCode)
later_version=$(property "$later" ProductVersion)
later_code=$(property "$later" ProductCode)
upgrade_code=$(property "$msi" UpgradeCode)
[ "$(property "$msi" ProductName)" = Tarnivel ] &&
    [ "$(property "$msi" Manufacturer)" = "Tarnivel developers" ] &&
    [ "$(property "$msi" ARPPRODUCTICON)" = tarnivel.ico ] ||
    fail "the package does not name Tarnivel, its publisher and its icon"
[ "$(property "$later" UpgradeCode)" = "$upgrade_code" ] && [ "$later_code" != "$product_code" ] ||
    fail "the later package is not a new product of the same upgrade code"
echo "package: Tarnivel $version ($product_code), per user, word count $word_count; later: $later_version"

# The files the package holds, its icon among them, for comparing with what lands on disk.
mkdir -p "$work/extracted" "$work/later-extracted"
msiextract -C "$work/extracted" "$msi" >/dev/null
msiextract -C "$work/later-extracted" "$later" >/dev/null
packed_dir=$(dirname "$(find "$work/extracted" -name tarnivel.exe)")
later_dir=$(dirname "$(find "$work/later-extracted" -name tarnivel.exe)")
msiinfo extract "$msi" Icon.tarnivel.ico >"$work/tarnivel.ico"
packed=(tarnivel.exe README.txt LICENSE.txt THIRD-PARTY.txt)

wine_x_server wm || fail "Xvfb or the window manager did not start"
echo "Wine: $("$wine" --version 2>/dev/null), prefix $WINEPREFIX"
wine_prefix || fail "cannot make the Wine prefix"
export WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1

# windows_folder VARIABLE: a folder of the user's environment, as Windows names it.
windows_folder() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
# unix_path WINDOWS_PATH: the file's path here, through drive_c rather than Wine's drive links.
unix_path() { realpath -m "$("$wine" winepath -u "$1" 2>/dev/null | tr -d '\r')"; }
profile=$(unix_path "$(windows_folder USERPROFILE)")
install_dir_windows="$(windows_folder LOCALAPPDATA)\\Programs\\Tarnivel"
install_dir=$(unix_path "$install_dir_windows")
shortcut="$(unix_path "$(windows_folder APPDATA)")/Microsoft/Windows/Start Menu/Programs/Tarnivel.lnk"
[ -d "$profile" ] && [ -n "$install_dir" ] || fail "no user profile in the prefix"

# The prefix's files and registry keys, to compare before and after. Windows Installer keeps its
# own folders and keys for every product (the package's cached copy in C:\windows\Installer, the
# icons in the user's Microsoft\Installer); Windows has them from the start, Wine makes them at
# the first install and leaves them, empty, at the last uninstall.
drive_c_files() {
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) |
        grep -v -x -e ./windows/Installer -e "./${profile#"$WINEPREFIX/drive_c/"}/AppData/Roaming/Microsoft/Installer"
}
registry_keys() {
    timeout 60 "$wineserver" -w
    cat "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' |
        grep -v -E '^Software\\\\Microsoft\\\\(Windows\\\\CurrentVersion\\\\)?Installer\\\\(Features|Products|UpgradeCodes|UserData\\\\[^\\]*\\\\(Components|Products))$' |
        LC_ALL=C sort
}
# A GUID as Windows Installer writes it into the registry's key names: each part reversed, and
# the last two parts byte by byte.
packed_guid() {
    local hex=${1//[\{\}-]/} out="" i
    for part in "${hex:0:8}" "${hex:8:4}" "${hex:12:4}"; do out+=$(rev <<<"$part"); done
    for ((i = 16; i < 32; i += 2)); do out+="${hex:i+1:1}${hex:i:1}"; done
    echo "$out"
}
# mentions: what the prefix's registry still says of Tarnivel, by name or by its codes.
mentions() {
    timeout 60 "$wineserver" -w
    local code pattern="Tarnivel"
    for code in "$product_code" "$later_code" "$upgrade_code"; do
        pattern+="|${code//[\{\}]/}|$(packed_guid "$code")"
    done
    grep -h -i -E "$pattern" "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" || true
}
timeout 60 "$wineserver" -w
drive_c_files >"$work/files-before"

# msiexec OPTION PACKAGE: msiexec without a window, /i installing PACKAGE, /x removing it; its
# status, once Wine is done with what it started.
msiexec() {
    local status=0
    timeout 300 "$wine" msiexec "$1" "Z:$2" /qn >"$work/msiexec.log" 2>&1 || status=$?
    timeout 60 "$wineserver" -w
    return "$status"
}
# must_msiexec OPTION PACKAGE: the same, which must succeed.
must_msiexec() {
    local status=0
    msiexec "$@" || status=$?
    [ "$status" -eq 0 ] || { cat "$work/msiexec.log"; fail "msiexec $1 $2 failed with status $status"; }
}
# uninstalled_cleanly [keys]: the prefix's files as before the install and no registry value
# that names the game; with "keys", the registry's keys as before too. A game run between adds
# keys of Wine's own (its display's and its fonts' settings), so only an install and uninstall
# with no game between compares the keys.
uninstalled_cleanly() {
    drive_c_files | diff "$work/files-before" - >"$work/files-left" ||
        fail "files left after the uninstall: $(grep '^[<>]' "$work/files-left" | tr '\n' ' ')"
    [ -z "$(mentions)" ] || fail "the registry still names the game after the uninstall: $(mentions)"
    [ "${1:-}" = keys ] || return 0
    registry_keys | diff "$work/keys-before" - >"$work/keys-left" ||
        fail "registry keys left after the uninstall: $(grep '^[<>]' "$work/keys-left" | tr '\n' ' ')"
}
# listed CODE VERSION: the entry of the list of installed programs, with its version and
# publisher. Wine keeps the list under HKEY_LOCAL_MACHINE for a per-user install too (Windows
# keeps a per-user product's entry apart, under the user's own key in Installer\UserData).
listed() {
    local entry
    entry=$("$wine" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" 2>/dev/null |
            tr -d '\r') || return 1
    grep -q -E "^ +DisplayName +REG_SZ +Tarnivel$" <<<"$entry" &&
        grep -q -E "^ +DisplayVersion +REG_SZ +$2$" <<<"$entry" &&
        grep -q -E "^ +Publisher +REG_SZ +Tarnivel developers$" <<<"$entry"
}

# lnk_field FILE FIELD: from a shell link, FIELD "target" (the local path it points to), "folder"
# (its working folder) or "icon" (its icon's file), as the format (MS-SHLLINK) lays them out.
lnk_field() {
    local file=$1 at flags size info
    number() { od -An -t "u$2" -j "$1" -N "$2" "$file" | tr -d ' '; }
    text_at() { tail -c "+$(( $1 + 1 ))" "$file" | head -c 520 | tr '\0' '\n' | head -n 1; }
    flags=$(number 20 4)
    at=76
    (( flags & 0x1 )) && at=$(( at + 2 + $(number 76 2) ))          # the item id list
    if (( flags & 0x2 )); then                                       # the link info
        info=$at
        [ "$2" = target ] && { text_at $(( info + $(number $(( info + 16 )) 4) )); return; }
        at=$(( info + $(number "$info" 4) ))
    fi
    local bit field
    for bit in 0x4:name 0x8:relative 0x10:folder 0x20:arguments 0x40:icon; do
        (( flags & ${bit%%:*} )) || continue
        size=$(number "$at" 2)
        field=${bit#*:}
        if (( flags & 0x80 )); then                                   # UTF-16 or the code page
            [ "$field" = "$2" ] && { tail -c "+$(( at + 3 ))" "$file" | head -c $(( size * 2 )) |
                                         iconv -f UTF-16LE -t UTF-8 | tr -d '\0'; return; }
            at=$(( at + 2 + size * 2 ))
        else
            [ "$field" = "$2" ] && { tail -c "+$(( at + 3 ))" "$file" | head -c "$size" | tr -d '\0'; return; }
            at=$(( at + 2 + size ))
        fi
    done
}
lower() { tr '[:upper:]' '[:lower:]'; }

# The install, as one user.
must_msiexec /i "$msi"
for file in "${packed[@]}"; do
    cmp -s "$install_dir/$file" "$packed_dir/$file" || fail "$install_dir/$file is not the packed $file"
done
{ drive_c_files | diff "$work/files-before" - || true; } | sed -n 's/^> //p' >"$work/files-added"
grep -v -E "^\./(${profile#"$WINEPREFIX/drive_c/"}|windows/Installer)/" "$work/files-added" &&
    fail "the install wrote outside the user's profile and Windows Installer's cache"
echo "installed into $install_dir_windows: ${packed[*]}, as packed; nothing outside the user's profile"

[ -f "$shortcut" ] || fail "no shortcut in the user's Start menu: $shortcut"
target=$(lnk_field "$shortcut" target)
folder=$(lnk_field "$shortcut" folder)
icon=$(lnk_field "$shortcut" icon)
[ "$(lower <<<"$target")" = "$(lower <<<"$install_dir_windows\\tarnivel.exe")" ] ||
    fail "the shortcut points to \"$target\", not the installed tarnivel.exe"
[ "$(lower <<<"${folder%\\}")" = "$(lower <<<"$install_dir_windows")" ] ||
    fail "the shortcut starts in \"$folder\", not the game's folder"
cmp -s "$(unix_path "$icon")" "$work/tarnivel.ico" ||
    fail "the shortcut's icon \"$icon\" is not the game's icon"
echo "Start menu: Tarnivel.lnk -> $target, in $folder, icon $icon"

listed "$product_code" "$version" || fail "Tarnivel $version is not in the list of installed programs"
product_icon=$("$wine" reg query "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed_guid "$product_code")" \
                   /v ProductIcon 2>/dev/null | tr -d '\r' | sed -n 's/^ *ProductIcon *REG_SZ *//p')
cmp -s "$(unix_path "$product_icon")" "$work/tarnivel.ico" ||
    fail "the installed product's icon \"$product_icon\" is not the game's icon"
echo "installed programs: Tarnivel $version by Tarnivel developers, icon $product_icon"

# The game from the shortcut's target, in the shortcut's folder: it plays, and its close box
# ends it with status 0.
mkdir -p "$shots"
start_game "$(unix_path "$folder")" "$wine" "$target"
frame_of_start_window "$start"
shoot "$start" 1-start-window "$start_still"
click "$start" 240 168                                  # into the name box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 Player
main_opened
shoot "$main" 2-main-window "$main_still"
main_menu_height "$shots/2-main-window.png"
the_clock_runs
take_a_job 3-work
end_game
echo "the game started from the shortcut's target and played"

must_msiexec /x "$msi"
[ ! -e "$shortcut" ] || fail "the shortcut is still there after the uninstall"
[ ! -e "$install_dir" ] || fail "$install_dir_windows is still there after the uninstall"
uninstalled_cleanly
echo "uninstalled: no file, folder or shortcut left, nothing in the registry names the game"

# A later version replaces this one; this one then does not go over it. No game runs between, so
# the registry's keys are compared as well.
registry_keys >"$work/keys-before"
must_msiexec /i "$msi"
must_msiexec /i "$later"
listed "$later_code" "$later_version" || fail "Tarnivel $later_version is not listed after its install"
! listed "$product_code" "$version" || fail "Tarnivel $version is still listed beside $later_version"
for file in "${packed[@]}"; do
    cmp -s "$install_dir/$file" "$later_dir/$file" || fail "$later_version's $file is not there after the upgrade"
done
[ -f "$shortcut" ] || fail "no shortcut after the upgrade"
status=0
msiexec /i "$msi" || status=$?
# Windows Installer's fatal error, 1603, as a process status keeps it, in 8 bits: not a time-out.
[ "$status" -eq $(( 1603 & 255 )) ] ||
    fail "installing Tarnivel $version over the later $later_version ended with status $status, not 1603's"
listed "$later_code" "$later_version" && ! listed "$product_code" "$version" ||
    fail "the refused downgrade changed what is installed"
echo "Tarnivel $later_version replaced $version; $version then refused to go over it (status 1603)"
must_msiexec /x "$later"
uninstalled_cleanly keys
echo "uninstalled $later_version: no file, folder, shortcut, registry key or value left"
echo "msi-tests: passed"
