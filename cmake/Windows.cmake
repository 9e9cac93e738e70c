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

# The face the windows are set in, compiled into the program so that Windows draws the text in
# the face the Linux build takes from the system: Liberation Sans, regular and bold, from the
# build machine's fonts-liberation2. Stored uncompressed, so the program hands Qt the bytes where
# they lie in its own file; the zip compresses them.
set(TARNIVEL_FACE_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Where the build machine's fonts-liberation2 keeps Liberation Sans")
set(TARNIVEL_FACE_FILES LiberationSans-Regular.ttf LiberationSans-Bold.ttf)

# tarnivel_add_layout_face(TARGET NAME): the face's files compiled into TARGET as ":/face/FILE",
# in a resource that Q_INIT_RESOURCE(NAME) initialises.
function(tarnivel_add_layout_face target name)
    set(qrc_lines "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/face\">\n")
    foreach(file IN LISTS TARNIVEL_FACE_FILES)
        if(NOT EXISTS ${TARNIVEL_FACE_DIR}/${file})
            message(FATAL_ERROR "No ${TARNIVEL_FACE_DIR}/${file}: install fonts-liberation2")
        endif()
        string(APPEND qrc_lines "    <file alias=\"${file}\" compression-algorithm=\"none\">"
                                "${TARNIVEL_FACE_DIR}/${file}</file>\n")
    endforeach()
    string(APPEND qrc_lines "</qresource>\n</RCC>\n")
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc CONTENT "${qrc_lines}" @ONLY)
    qt6_add_resources(compiled ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    target_sources(${target} PRIVATE ${compiled})
endfunction()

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
