# The Windows build: one self-contained executable with our icon, version and manifest, the
# pictures as bitmaps rendered from our SVGs (the static Qt for Windows has no SVG module), and
# the windows' face.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by the top-level CMakeLists.txt when cross-compiling for Windows.

# libstdc++, libgcc and winpthread go into the executable: nothing to install beside it.
add_link_options(-static)

# The host's build of packaging/RenderIcon.cpp: it runs here, on Linux, during the build.
set(TARNIVEL_RENDER_TOOL "" CACHE FILEPATH "render_icon built for the build machine")
if(TARNIVEL_WINDOWS AND NOT EXISTS "${TARNIVEL_RENDER_TOOL}")
    message(FATAL_ERROR "Set TARNIVEL_RENDER_TOOL to a render_icon built for this machine "
                        "(scripts/windows does)")
endif()

# Each picture is rendered at every display scale of TARNIVEL_PICTURE_SCALES (cmake/Pictures.cmake).
# The window icon at the title bar's and the taskbar's sizes for those scales.
set(TARNIVEL_WINDOW_ICON_SIZES 16 20 24 32 40 48 64 256)
set(TARNIVEL_ICO_SIZES 16,32,48,256)

# tarnivel_add_bitmap_pictures(TARGET QRC): compiles TARGET's pictures, the SVG files the
# resource file QRC lists, as PNG files at every scale under ":/png/"; the resource keeps QRC's
# name, so Q_INIT_RESOURCE finds it.
function(tarnivel_add_bitmap_pictures target qrc)
    file(READ ${qrc} listing)
    string(REGEX MATCHALL "<file>[^<]+\\.svg</file>" entries "${listing}")
    get_filename_component(qrc_dir ${qrc} DIRECTORY)
    get_filename_component(qrc_name ${qrc} NAME)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/png)
    file(MAKE_DIRECTORY ${out_dir})
    set(all_pngs)
    set(qrc_lines "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "</?file>" "" svg ${entry})
        get_filename_component(name ${svg} NAME_WE)
        set(pngs)
        set(arguments)
        set(sizes)
        foreach(percent IN LISTS TARNIVEL_PICTURE_SCALES)
            list(APPEND sizes "${percent}%" ${out_dir}/${name}-${percent}.png)
        endforeach()
        if(name STREQUAL "icon")
            foreach(pixels IN LISTS TARNIVEL_WINDOW_ICON_SIZES)
                list(APPEND sizes ${pixels} ${out_dir}/${name}-${pixels}px.png)
            endforeach()
        endif()
        set(is_size TRUE)
        foreach(item IN LISTS sizes)
            if(NOT is_size)
                list(APPEND pngs ${item})
                get_filename_component(file ${item} NAME)
                string(APPEND qrc_lines "    <file>png/${file}</file>\n")
            endif()
            if(is_size)
                set(is_size FALSE)
            else()
                set(is_size TRUE)
            endif()
        endforeach()
        add_custom_command(OUTPUT ${pngs}
            COMMAND ${TARNIVEL_RENDER_TOOL} ${qrc_dir}/${svg} ${sizes}
            DEPENDS ${qrc_dir}/${svg} ${TARNIVEL_RENDER_TOOL} ${TARNIVEL_PICTURE_FACE}
            COMMENT "Rendering ${svg} at ${TARNIVEL_PICTURE_SCALES} %"
            VERBATIM)
        list(APPEND all_pngs ${pngs})
    endforeach()
    string(APPEND qrc_lines "</qresource>\n</RCC>\n")
    # Written only when it changes, so a reconfigure does not rebuild the resources.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${qrc_name} CONTENT "${qrc_lines}" @ONLY)
    qt6_add_resources(compiled ${CMAKE_CURRENT_BINARY_DIR}/${qrc_name})
    target_sources(${target} PRIVATE ${compiled})
endfunction()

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
        COMMAND ${TARNIVEL_RENDER_TOOL} ${svg} ${TARNIVEL_ICO_SIZES} ${ico}
        DEPENDS ${svg} ${TARNIVEL_RENDER_TOOL}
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
