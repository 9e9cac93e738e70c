# How every program for the browser is linked: the game, its tests' played program, the
# nested-loop probe and the bench's bare window alike, so that each stands for the game.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by cmake/Web.cmake and by the probe's and the bench's projects of their own.

include(${CMAKE_CURRENT_LIST_DIR}/Stack.cmake)

# tarnivel_make_web_program(TARGET STACK_BYTES): the module waits in nested modal loops by JSPI,
# each waiting loop a promise of its own, which Qt's event dispatcher resumes; its stack, where
# every open loop keeps its frames, is STACK_BYTES. The memory grows as the boxes stack up. The
# linker says which library gave it what (TARGET.why-extract beside the module), so that the
# site's THIRD-PARTY.txt can be checked to cover every one of them.
function(tarnivel_make_web_program target stack_bytes)
    target_link_options(${target} PRIVATE "SHELL:-sJSPI" "SHELL:-sSTACK_SIZE=${stack_bytes}"
                                          "SHELL:-sALLOW_MEMORY_GROWTH=1"
                                          "-Wl,--why-extract=${CMAKE_CURRENT_BINARY_DIR}/${target}.why-extract")
endfunction()
