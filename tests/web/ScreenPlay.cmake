# The played program of the browser's tests: screen_play, the desktop's real-input tests' program,
# for the page, its record on the browser's console and its clock asked by the page's script.
# Built only when asked for (scripts/lib/web.sh does), never by the site's build.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
qt_add_executable(screen_play ${PROJECT_SOURCE_DIR}/tests/windows/ScreenPlay.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/ScreenPlayCommands.cpp)
set_target_properties(screen_play PROPERTIES EXCLUDE_FROM_ALL TRUE)
target_link_libraries(screen_play PRIVATE tarnivel_windows)
tarnivel_make_program(screen_play ${stack_for_stacked_boxes})
