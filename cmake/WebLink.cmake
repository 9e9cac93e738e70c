# How every program for the browser is linked: the game, its tests' played program, the
# nested-loop probe and the bench's bare window alike, so that each stands for the game.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by cmake/Web.cmake and by the probe's and the bench's projects of their own.

include(${CMAKE_CURRENT_LIST_DIR}/Stack.cmake)

# How a waiting modal loop gives the browser back its thread. JSPI: each waiting loop suspends
# on a promise of its own. ASYNCIFY, for browsers without JSPI: the one waiting stack, main()'s,
# is unwound into memory and rewound when Qt's event dispatcher wakes it; binaryen's pass that
# does so cannot handle native WebAssembly exceptions, so it needs a Qt built without them.
set(TARNIVEL_WEB_WAIT "JSPI" CACHE STRING "How the browser build's modal loops wait: JSPI or ASYNCIFY")
set_property(CACHE TARNIVEL_WEB_WAIT PROPERTY STRINGS JSPI ASYNCIFY)
if(NOT TARNIVEL_WEB_WAIT MATCHES "^(JSPI|ASYNCIFY)$")
    message(FATAL_ERROR "TARNIVEL_WEB_WAIT is JSPI or ASYNCIFY, not \"${TARNIVEL_WEB_WAIT}\"")
endif()
# With ASYNCIFY, the memory main()'s unwound stack is kept in while it waits: every open loop's
# frames, as they lie on the stack.
set(TARNIVEL_WEB_ASYNCIFY_STACK 16777216 CACHE STRING "Bytes that hold the unwound stack (ASYNCIFY)")
# With ASYNCIFY, exceptions are emscripten's JavaScript ones, which asyncify can unwind through
# (the Qt for it has no native ones): the game's rules throw and its guard catches around a tick
# that may open a box. Every object is compiled so, from here on and in each program below.
if(TARNIVEL_WEB_WAIT STREQUAL "ASYNCIFY")
    add_compile_options(-fexceptions)
    add_link_options(-fexceptions)
endif()

# tarnivel_make_web_program(TARGET STACK_BYTES): the module waits in nested modal loops as
# TARNIVEL_WEB_WAIT says, which Qt's event dispatcher resumes; its stack, where every open loop
# keeps its frames, is STACK_BYTES; with ASYNCIFY it catches by JavaScript exceptions. The memory grows as the boxes stack up. The linker says which
# library gave it what (TARGET.why-extract beside the module), so that the site's THIRD-PARTY.txt
# can be checked to cover every one of them.
function(tarnivel_make_web_program target stack_bytes)
    if(TARNIVEL_WEB_WAIT STREQUAL "ASYNCIFY")
        target_compile_options(${target} PRIVATE -fexceptions)
        target_link_options(${target} PRIVATE "SHELL:-sASYNCIFY" -fexceptions
                                              "SHELL:-sASYNCIFY_STACK_SIZE=${TARNIVEL_WEB_ASYNCIFY_STACK}")
    else()
        target_link_options(${target} PRIVATE "SHELL:-sJSPI")
    endif()
    target_link_options(${target} PRIVATE "SHELL:-sSTACK_SIZE=${stack_bytes}"
                                          "SHELL:-sALLOW_MEMORY_GROWTH=1"
                                          "-Wl,--why-extract=${CMAKE_CURRENT_BINARY_DIR}/${target}.why-extract")
endfunction()
