# The files an install puts under its prefix: the program, its manual page, its copyright and
# changelog, its menu entry, its metainfo, and the icon in the hicolor theme as SVG and at every
# PNG size menus and docks ask for.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set(app_id org.tarnivel.tarnivel)
set(icon_sizes 16 32 48 64 128 256)
set(installed_files
    games/tarnivel
    share/man/man6/tarnivel.6.gz
    share/doc/tarnivel/copyright
    share/doc/tarnivel/changelog.gz
    share/applications/${app_id}.desktop
    share/metainfo/${app_id}.metainfo.xml
    share/icons/hicolor/scalable/apps/${app_id}.svg)
foreach(size IN LISTS icon_sizes)
    list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()
list(SORT installed_files)

# Fails the test with what differs between the expected and the found list of files.
function(expect_same_files what found)
    set(found_sorted ${found})
    list(SORT found_sorted)
    set(missing ${installed_files})
    if(found_sorted)
        list(REMOVE_ITEM missing ${found_sorted})
    endif()
    set(stray ${found_sorted})
    list(REMOVE_ITEM stray ${installed_files})
    if(missing OR stray)
        message(FATAL_ERROR "${what}: missing [${missing}], not expected [${stray}]")
    endif()
endfunction()
