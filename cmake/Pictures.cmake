# The pictures rendered at build time: the render tool, the display scales, and the bitmaps the
# start window copies to the screen instead of drawing its pictures at start-up.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The display scales offered most often; the Windows build renders every picture at each.
set(TARNIVEL_PICTURE_SCALES 100 125 150 200)
# The whole-number ones, for the bitmaps copied as they are: at a fractional scale a picture's
# edge falls inside a device pixel, and the picture is drawn from its source to fill it.
set(TARNIVEL_READY_SCALES 100 200)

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

if(WIN32)
    return()   # cmake/Windows.cmake renders every picture, with the build machine's tool
endif()

# packaging/RenderIcon.cpp, built and run here during the build.
add_executable(render_icon ${PROJECT_SOURCE_DIR}/packaging/RenderIcon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_icon PROPERTIES AUTOMOC OFF)

# tarnivel_add_ready_bitmaps(TARGET NAME PICTURE.svg...): each picture as a bitmap at every
# ready scale, ":/bitmaps/title-200.argb" for title.svg at 200 %, compiled into TARGET in a resource
# that Q_INIT_RESOURCE(NAME) initialises. They are stored uncompressed, so the program reads
# the pixels where they lie in its own file: nothing to decode before the first frame.
function(tarnivel_add_ready_bitmaps target name)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/bitmaps)
    file(MAKE_DIRECTORY ${out_dir})
    set(qrc_lines "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
    foreach(svg IN LISTS ARGN)
        get_filename_component(stem ${svg} NAME_WE)
        set(bitmaps)
        set(arguments)
        foreach(percent IN LISTS TARNIVEL_READY_SCALES)
            set(bitmap ${out_dir}/${stem}-${percent}.argb)
            list(APPEND bitmaps ${bitmap})
            list(APPEND arguments "${percent}%" ${bitmap})
            string(APPEND qrc_lines
                "    <file compression-algorithm=\"none\">bitmaps/${stem}-${percent}.argb</file>\n")
        endforeach()
        add_custom_command(OUTPUT ${bitmaps}
            COMMAND render_icon ${svg} ${arguments}
            DEPENDS render_icon ${svg} ${TARNIVEL_PICTURE_FACE}
            COMMENT "Rendering ${stem} at ${TARNIVEL_READY_SCALES} % for the start window"
            VERBATIM)
    endforeach()
    string(APPEND qrc_lines "</qresource>\n</RCC>\n")
    # Written only when it changes, so a reconfigure does not rebuild the resources.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc CONTENT "${qrc_lines}" @ONLY)
    qt6_add_resources(compiled ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    target_sources(${target} PRIVATE ${compiled})
endfunction()
