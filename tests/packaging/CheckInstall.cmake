# Installs into a staging folder as a package would (prefix /usr, DESTDIR) and checks that every
# file lands where the desktop looks for it and that the files name each other by the same id.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
include(${INSTALLED_FILES})

set(staging ${WORK_DIR}/staging)
file(REMOVE_RECURSE ${staging})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${staging}
                        ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix /usr
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()

set(prefix ${staging}/usr)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
expect_same_files("installed under /usr" "${found}")

# The menu starts the program by name, so it must be an executable on the PATH.
execute_process(COMMAND test -x ${prefix}/games/tarnivel RESULT_VARIABLE not_executable)
if(not_executable)
    message(FATAL_ERROR "games/tarnivel is not executable")
endif()

# Each PNG is a square of its folder's size: the width and height stand at bytes 16 to 23.
foreach(size IN LISTS icon_sizes)
    set(png ${prefix}/share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
    file(READ ${png} header OFFSET 0 LIMIT 24 HEX)
    string(SUBSTRING ${header} 0 16 signature)
    string(SUBSTRING ${header} 32 8 width)
    string(SUBSTRING ${header} 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${png}: expected a ${size} x ${size} PNG, found ${width} x ${height}")
    endif()
endforeach()

# The desktop entry runs the installed program, shows the installed icon, and on X11 knows the
# program's windows by the WM_CLASS Qt gives them (the program's name).
file(STRINGS ${prefix}/share/applications/${app_id}.desktop entry)
foreach(expected "Exec=tarnivel" "Icon=${app_id}" "StartupWMClass=tarnivel")
    if(NOT expected IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks the line ${expected}")
    endif()
endforeach()

# The metainfo is found under its id and launches the installed desktop entry.
file(READ ${prefix}/share/metainfo/${app_id}.metainfo.xml metainfo)
foreach(expected "<id>${app_id}</id>"
                 "<launchable type=\"desktop-id\">${app_id}.desktop</launchable>")
    string(FIND "${metainfo}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the metainfo lacks ${expected}")
    endif()
endforeach()

# The running program gives the desktop the same id (Qt keeps string literals in UTF-16), so
# Wayland ties its windows to this entry and icon.
string(REPLACE "." "\\." id_pattern ${app_id})
file(STRINGS ${prefix}/games/tarnivel announced ENCODING UTF-16LE REGEX "^${id_pattern}$")
if(NOT announced)
    message(FATAL_ERROR "games/tarnivel does not carry the application id ${app_id}")
endif()
