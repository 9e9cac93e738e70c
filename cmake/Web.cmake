# The browser build: the game as a WebAssembly module and its loader, against a static Qt for
# WebAssembly, with the windows' face compiled in.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by the top-level CMakeLists.txt when building with emscripten (scripts/web).

include(${CMAKE_CURRENT_LIST_DIR}/Face.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/WebLink.cmake)
