# The layout's face compiled into the program, for the systems that do not take it from their own
# fonts: Windows and the browser.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The face the windows are set in, compiled into the program so that Windows and the browser
# draw the text in the face the Linux build takes from the system: Liberation Sans, regular and
# bold, from the build machine's fonts-liberation2 (the browser's build, made in a system of its
# own, is handed a copy of the host's files). Stored uncompressed, so the program hands Qt the bytes where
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
