# Fails when a file of the rules includes a header that is neither the standard library's nor
# one of the rules' own ("game/..."), so no window, clock or I/O library can creep in.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
set(allowed
    algorithm array charconv cstddef cstdint limits optional span stdexcept string string_view
    utility vector)
file(GLOB sources ${GAME_DIR}/*.h ${GAME_DIR}/*.cpp)
foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"game/[A-Za-z]+\\.h\"")
            continue()
        endif()
        if(line MATCHES "#[ \t]*include[ \t]*<([a-z_]+)>")
            if(CMAKE_MATCH_1 IN_LIST allowed)
                continue()
            endif()
        endif()
        message(FATAL_ERROR "${source}: '${line}' is not a standard header the rules may use")
    endforeach()
endforeach()
