# Writes the sections of THIRD-PARTY.txt for the code Qt carries from other projects, read from
# the qt_attribution.json files in Qt's source: each part's name, version, use in Qt, copyright
# and licence text, every licence text once.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#     cmake -DQT_SOURCE=DIR -DENTRIES=LIST -DOUTPUT=FILE -P QtAttributions.cmake
#
# Each entry of LIST is FOLDER/ID: the folder of a qt_attribution.json, relative to QT_SOURCE,
# and the Id of one part it describes. Where the part offers a choice of licences, the entry
# reads FOLDER/ID=LICENCE:FILE, the licence taken and its text (FILE relative to FOLDER).
# OUTPUT receives the sections; OUTPUT.names the parts' names, one a line, in the same order.
cmake_minimum_required(VERSION 3.25)

foreach(variable QT_SOURCE ENTRIES OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "QtAttributions.cmake needs -D${variable}=...")
    endif()
endforeach()

set(rule "--------------------------------------------------------------------------------")

# attribution_part(JSON ID OUT): the object of the part with that Id; a file holds one part as
# an object or several as an array.
function(attribution_part json id out)
    string(JSON type TYPE "${json}")
    if(type STREQUAL "OBJECT")
        set(parts "[${json}]")
    else()
        set(parts "${json}")
    endif()
    string(JSON count LENGTH "${parts}")
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON part GET "${parts}" ${index})
        string(JSON part_id GET "${part}" Id)
        if(part_id STREQUAL id)
            set(${out} "${part}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "No part with Id ${id} in its qt_attribution.json")
endfunction()

# field(PART NAME OUT): a field's text, empty where the part has none.
function(field part name out)
    string(JSON value ERROR_VARIABLE missing GET "${part}" ${name})
    if(missing)
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(WRITE ${OUTPUT} "")
file(WRITE ${OUTPUT}.names "")
set(shown_texts)       # licence files already written out
set(shown_by)          # the part each was written under, in the same order
foreach(entry IN LISTS ENTRIES)
    set(choice "")
    if(entry MATCHES "^([^=]+)=([^:]+):(.+)$")
        set(entry ${CMAKE_MATCH_1})
        set(choice ${CMAKE_MATCH_2})
        set(choice_file ${CMAKE_MATCH_3})
    endif()
    get_filename_component(folder ${entry} DIRECTORY)
    get_filename_component(id ${entry} NAME)
    set(folder ${QT_SOURCE}/${folder})
    file(READ ${folder}/qt_attribution.json json)
    attribution_part("${json}" ${id} part)

    field("${part}" "Name" name)
    field("${part}" "Version" version)
    field("${part}" "QtUsage" usage)
    field("${part}" "Copyright" copyright)
    field("${part}" "LicenseId" licence)
    if(licence STREQUAL "")
        field("${part}" "License" licence)
    endif()
    # Qt's note on its own configure options is no concern of the player's: its first sentence.
    string(REGEX REPLACE "\n" " " usage "${usage}")
    string(REGEX REPLACE "\\. .*" "." usage "${usage}")

    if(choice)
        set(texts ${folder}/${choice_file})
        set(licence "${licence}, taken under ${choice}")
    else()
        field("${part}" "LicenseFile" texts)
        if(texts STREQUAL "")
            field("${part}" "LicenseFiles" list)
            set(texts)
            if(NOT list STREQUAL "")
                string(JSON count LENGTH "${list}")
                math(EXPR last "${count} - 1")
                foreach(index RANGE ${last})
                    string(JSON text GET "${list}" ${index})
                    list(APPEND texts ${text})
                endforeach()
            endif()
        endif()
        list(TRANSFORM texts PREPEND ${folder}/)
    endif()

    set(section "${rule}\n${name}\n${rule}\n")
    if(version)
        string(APPEND section "Version: ${version}\n")
    endif()
    file(RELATIVE_PATH source ${QT_SOURCE} ${folder})
    string(APPEND section "Qt source: ${source}/\n")
    if(usage)
        string(APPEND section "In Qt: ${usage}\n")
    endif()
    string(APPEND section "Licence: ${licence}\n")
    if(copyright)
        string(APPEND section "\n${copyright}\n")
    endif()
    foreach(text IN LISTS texts)
        get_filename_component(text ${text} REALPATH)
        list(FIND shown_texts ${text} earlier)
        if(earlier GREATER -1)
            list(GET shown_by ${earlier} earlier_name)
            string(APPEND section
                   "\nThe licence text is the one given above for ${earlier_name}.\n")
            continue()
        endif()
        if(NOT EXISTS ${text})
            message(FATAL_ERROR "${name}: no licence text at ${text}")
        endif()
        file(READ ${text} body)
        # The FreeType License asks for a credit in the documentation, in words it gives, with
        # the year of the version used: the year its main header's copyright reaches.
        get_filename_component(text_name ${text} NAME)
        if(text_name STREQUAL "FTL.TXT")
            string(REGEX MATCH "\"\"\"\n([^\"]+)\n *\"\"\"" credit "${body}")
            string(REGEX REPLACE "[ \n]+" " " credit "${CMAKE_MATCH_1}")
            string(STRIP "${credit}" credit)
            file(READ ${QT_SOURCE}/src/3rdparty/freetype/include/freetype/freetype.h header)
            string(REGEX MATCH "-([0-9][0-9][0-9][0-9]) by" year "${header}")
            string(REPLACE "<year>" "${CMAKE_MATCH_1}" credit "${credit}")
            string(APPEND section "\n${credit}\n")
        endif()
        string(REGEX REPLACE "[ \t\r\n]+$" "" body "${body}")
        string(APPEND section "\n${body}\n")
        list(APPEND shown_texts ${text})
        list(APPEND shown_by "${name}")
    endforeach()
    file(APPEND ${OUTPUT} "${section}\n")
    file(APPEND ${OUTPUT}.names "${name}\n")
endforeach()
