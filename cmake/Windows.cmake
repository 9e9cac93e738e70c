# The Windows build: one self-contained executable with our icon, version and manifest, and the
# windows' face.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by the top-level CMakeLists.txt when cross-compiling for Windows.

# libstdc++, libgcc and winpthread go into the executable: nothing to install beside it.
add_link_options(-static)
# The linker would write the time of the link into the PE header and the export table; with
# no time there, the same source links to the same bytes (the header's checksum included).
add_link_options(-Wl,--no-insert-timestamp)

# The icon file at the sizes Windows shows it.
set(TARNIVEL_ICO_SIZES 16,32,48,256)

# The windows' face, compiled in.
include(${CMAKE_CURRENT_LIST_DIR}/Face.cmake)

# tarnivel_make_windows_program(TARGET STACK_BYTES): a GUI program (no console window) with our
# icon, version resource and manifest, its main thread's stack reserved at STACK_BYTES.
function(tarnivel_make_windows_program target stack_bytes)
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/tarnivel.ico)
    set(svg ${PROJECT_SOURCE_DIR}/resources/icon.svg)
    add_custom_command(OUTPUT ${ico}
        COMMAND ${TARNIVEL_RENDER} ${svg} ${TARNIVEL_ICO_SIZES} ${ico}
        DEPENDS ${svg} ${TARNIVEL_RENDER}
        COMMENT "Making the icon file at ${TARNIVEL_ICO_SIZES} px"
        VERBATIM)
    set(TARNIVEL_ICO ${ico})
    set(TARNIVEL_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/tarnivel.manifest)
    string(REPLACE "." "," TARNIVEL_VERSION_COMMAS "${PROJECT_VERSION}.0")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tarnivel.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/tarnivel.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tarnivel.rc)
    # windres reads the icon and the manifest, which CMake's scan of the .rc does not see.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tarnivel.rc PROPERTIES
        OBJECT_DEPENDS "${ico};${TARNIVEL_MANIFEST}")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
    target_link_options(${target} PRIVATE -Wl,--stack,${stack_bytes} -s)
endfunction()
