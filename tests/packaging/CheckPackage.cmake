# Makes the Debian package from this build and checks its file list and the fields apt reads.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
include(${INSTALLED_FILES})

set(out ${WORK_DIR}/package)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND cpack --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake -B ${out}
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
file(GLOB deb ${out}/*.deb)
list(LENGTH deb count)
if(failed OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages (result ${failed}):\n${log}")
endif()

# Lines read "-rw-r--r-- root/root  1234 2026-01-01 00:00 ./usr/share/..."; directories end in /.
execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" lines "${listing}")
set(found)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\./usr/(.*)\n$" "\\1" path "${line}")
    list(APPEND found ${path})
endforeach()
expect_same_files("in the package under /usr" "${found}")

# apt installs what the program loads at run time, not only what it links.
function(expect_field field pattern)
    execute_process(COMMAND dpkg-deb --field ${deb} ${field} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT value MATCHES "${pattern}")
        message(FATAL_ERROR "${field}: \"${value}\" does not match ${pattern}")
    endif()
endfunction()
expect_field(Package "^tarnivel$")
expect_field(Section "^games$")
expect_field(Recommends "(^|, )qt6-wayland($|,)")
foreach(package fonts-liberation2 libqt6gui6 libqt6widgets6 libxcb1 libxcb-xkb1 libc6)
    expect_field(Depends "(^|, )${package}( |,|$)")
endforeach()

# Each package is named once: what dpkg-shlibdeps finds is not listed by hand as well.
execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
# The program draws no SVG: nothing of Qt's SVG module is asked of the player's system.
if(depends MATCHES "libqt6svg")
    message(FATAL_ERROR "Depends names Qt's SVG module, which the program does not use: ${depends}")
endif()
string(REPLACE ", " ";" names "${names}")
set(unique ${names})
list(REMOVE_DUPLICATES unique)
if(NOT names STREQUAL unique)
    message(FATAL_ERROR "Depends names a package twice: ${depends}")
endif()
