# The pictures rendered at build time: every SVG in resources/ as PNG bitmaps at the usual display
# scales, which the program draws from on every system; it draws no SVG itself.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The display scales offered most often; toolkit/Picture.cpp names the same.
set(TARNIVEL_PICTURE_SCALES 100 125 150 200)
# The window icon at the sizes title bars, task bars and window switchers ask for at those scales;
# an X window carries them all in one property, which grows with the square of each.
set(TARNIVEL_WINDOW_ICON_SIZES 16 20 24 32 40 48 64 128)

# The pictures' text is drawn in the build machine's Liberation Sans, so the bitmaps of both
# builds hold that face's pixels. Its file and version are noted at each configure in a file
# that changes only when the face does; the bitmaps depend on it, so they are rendered again
# when another package of the face is installed instead of keeping the old one's pixels.
set(TARNIVEL_PICTURE_FACE ${CMAKE_BINARY_DIR}/picture-face.txt)
find_program(FC_MATCH_PROGRAM fc-match)
set(picture_face "")
if(FC_MATCH_PROGRAM)
    execute_process(COMMAND ${FC_MATCH_PROGRAM} -f "%{file} %{fontversion}\n" "Liberation Sans:bold"
                    OUTPUT_VARIABLE picture_face ERROR_QUIET)
endif()
file(CONFIGURE OUTPUT ${TARNIVEL_PICTURE_FACE} CONTENT "${picture_face}")

# The render tool, packaging/RenderIcon.cpp, runs on the build machine: built here, or, where the
# build is for another system, built for this one beforehand and named by TARNIVEL_RENDER_TOOL.
# The browser's build runs in a system of its own where the host's tool cannot run: it is handed
# the bitmaps a build for the host rendered (its target tarnivel_windows_pictures), in
# TARNIVEL_RENDERED_PICTURES, and copies them.
set(TARNIVEL_RENDERED_PICTURES "" CACHE PATH "The bitmaps rendered by a build for the build machine")
if(TARNIVEL_RENDERED_PICTURES)
    if(NOT IS_DIRECTORY "${TARNIVEL_RENDERED_PICTURES}")
        message(FATAL_ERROR "TARNIVEL_RENDERED_PICTURES names no folder: ${TARNIVEL_RENDERED_PICTURES}")
    endif()
elseif(CMAKE_CROSSCOMPILING)
    set(TARNIVEL_RENDER_TOOL "" CACHE FILEPATH "render_icon built for the build machine")
    if(NOT EXISTS "${TARNIVEL_RENDER_TOOL}")
        message(FATAL_ERROR "Set TARNIVEL_RENDER_TOOL to a render_icon built for this machine "
                            "(scripts/windows does)")
    endif()
    set(TARNIVEL_RENDER ${TARNIVEL_RENDER_TOOL})
else()
    # It writes the PNG files through libpng, to choose how their rows are stored.
    find_package(PNG REQUIRED)
    add_executable(render_icon ${PROJECT_SOURCE_DIR}/packaging/RenderIcon.cpp)
    target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg PNG::PNG)
    set_target_properties(render_icon PROPERTIES AUTOMOC OFF)
    set(TARNIVEL_RENDER render_icon)
endif()

# tarnivel_add_pictures(TARGET QRC): compiles TARGET's pictures, the SVG files the resource file
# QRC lists, as PNG files at every scale under ":/pictures/", and the icon also at every icon size;
# the resource keeps QRC's name, so Q_INIT_RESOURCE finds it.
function(tarnivel_add_pictures target qrc)
    file(READ ${qrc} listing)
    string(REGEX MATCHALL "<file>[^<]+\\.svg</file>" entries "${listing}")
    get_filename_component(qrc_dir ${qrc} DIRECTORY)
    get_filename_component(qrc_name ${qrc} NAME)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
    file(MAKE_DIRECTORY ${out_dir})
    set(qrc_lines "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
    set(all_pngs)
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "</?file>" "" svg ${entry})
        get_filename_component(name ${svg} NAME_WE)
        set(sizes)
        foreach(percent IN LISTS TARNIVEL_PICTURE_SCALES)
            list(APPEND sizes "${percent}%")
        endforeach()
        if(name STREQUAL "icon")
            list(APPEND sizes ${TARNIVEL_WINDOW_ICON_SIZES})
        endif()
        set(pngs)
        set(arguments)
        foreach(size IN LISTS sizes)
            string(REGEX REPLACE "%$" "" file_size ${size})
            if(NOT size MATCHES "%$")
                string(APPEND file_size "px")
            endif()
            set(png ${out_dir}/${name}-${file_size}.png)
            list(APPEND pngs ${png})
            list(APPEND arguments ${size} ${png})
            string(APPEND qrc_lines "    <file>pictures/${name}-${file_size}.png</file>\n")
        endforeach()
        if(TARNIVEL_RENDERED_PICTURES)
            set(rendered)
            foreach(png IN LISTS pngs)
                get_filename_component(png_name ${png} NAME)
                list(APPEND rendered ${TARNIVEL_RENDERED_PICTURES}/${png_name})
            endforeach()
            add_custom_command(OUTPUT ${pngs}
                COMMAND ${CMAKE_COMMAND} -E copy ${rendered} ${out_dir}
                DEPENDS ${rendered}
                COMMENT "Taking ${svg}'s bitmaps from ${TARNIVEL_RENDERED_PICTURES}"
                VERBATIM)
        else()
            add_custom_command(OUTPUT ${pngs}
                COMMAND ${TARNIVEL_RENDER} ${qrc_dir}/${svg} ${arguments}
                DEPENDS ${qrc_dir}/${svg} ${TARNIVEL_RENDER} ${TARNIVEL_PICTURE_FACE}
                COMMENT "Rendering ${svg} at ${TARNIVEL_PICTURE_SCALES} %"
                VERBATIM)
        endif()
        list(APPEND all_pngs ${pngs})
    endforeach()
    # The bitmaps alone, for a build that only renders them for another (scripts/web).
    add_custom_target(${target}_pictures DEPENDS ${all_pngs})
    string(APPEND qrc_lines "</qresource>\n</RCC>\n")
    # Written only when it changes, so a reconfigure does not rebuild the resources.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${qrc_name} CONTENT "${qrc_lines}" @ONLY)
    qt6_add_resources(compiled ${CMAKE_CURRENT_BINARY_DIR}/${qrc_name})
    target_sources(${target} PRIVATE ${compiled})
endfunction()
