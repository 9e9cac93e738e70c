# Not a test: the screenshot writer, which draws every window and message box in the middle of a
# game (scripts/screenshots; on Windows, under Wine, scripts/screenshots --windows).
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by tests/windows/CMakeLists.txt, and by the top-level one for a build without the
# tests, where it is built only when asked for.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(window_screenshots ${CMAKE_CURRENT_LIST_DIR}/WindowScreenshots.cpp)
target_link_libraries(window_screenshots PRIVATE tarnivel_windows tarnivel_form_loop Qt6::Test)
if(NOT TARNIVEL_TESTS)
    set_target_properties(window_screenshots PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
