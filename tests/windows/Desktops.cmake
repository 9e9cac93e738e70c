# The game on the desktops players have: no display at all, Wayland, and real X servers with a
# window manager on small and scaled screens and with keys held down. Included from
# tests/windows/CMakeLists.txt.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program started with no display, or one that cannot be opened: as built, and as installed
# into the staging folder of the packaging tests.
add_test(NAME no_display_says_so_in_one_line
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/NoDisplay.sh $<TARGET_FILE:tarnivel>)
add_test(NAME no_display_installed_says_so_in_one_line
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/NoDisplay.sh ${PROJECT_BINARY_DIR}/tests/packaging/staging/usr/games/tarnivel)
tarnivel_scaled_seconds(120 limit)
set_tests_properties(no_display_says_so_in_one_line no_display_installed_says_so_in_one_line
                     PROPERTIES TIMEOUT ${limit})
set_tests_properties(no_display_installed_says_so_in_one_line PROPERTIES FIXTURES_REQUIRED staged_install)

# Under Wayland the game names itself by its desktop id. (The in-process window tests run under
# Wayland as one of the display platforms of tests/CMakeLists.txt.)
# if(TEST) sees only the tests made in this folder, so the platforms are asked.
get_property(platforms GLOBAL PROPERTY tarnivel_gui_platforms)
if("wayland" IN_LIST platforms)
    add_test(NAME wayland_window_named_by_desktop_id
             COMMAND ${PROJECT_SOURCE_DIR}/tests/desktops/RunOnPlatform.sh
                     ${CMAKE_CURRENT_SOURCE_DIR}/WaylandId.sh $<TARGET_FILE:tarnivel>)
    tarnivel_on_platform(wayland_window_named_by_desktop_id wayland)
    set_tests_properties(wayland_window_named_by_desktop_id PROPERTIES TIMEOUT 60)
endif()

# Small and scaled screens on real X servers with a window manager: whole games played by
# mouse through the real windows, every window checked whole on the screen, and at its layout
# position wherever that fits.
add_executable(screen_play ScreenPlay.cpp)
target_link_libraries(screen_play PRIVATE tarnivel_windows)
if(XVFB_PROGRAM AND XDOTOOL_PROGRAM)
    find_program(OPENBOX_PROGRAM openbox)
    if(OPENBOX_PROGRAM)
        foreach(screen 640x480:1 800x600:1 800x600:1.5 1280x1024:1 1280x1024:1.5 1280x1024:2)
            string(REPLACE ":" ";" parts ${screen})
            list(GET parts 0 size)
            list(GET parts 1 scale)
            add_test(NAME whole_game_by_mouse_on_${size}_at_${scale}
                     COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/Screens.sh $<TARGET_FILE:screen_play> ${size} ${scale})
            # One at a time: each starts its own X server and window manager, and a busy
            # machine makes a window manager frame late.
            tarnivel_scaled_seconds(240 limit)
            set_tests_properties(whole_game_by_mouse_on_${size}_at_${scale} PROPERTIES
                                 TIMEOUT ${limit} RESOURCE_LOCK screens)
        endforeach()
        # The game once more, then every dialog and text window opened and closed ten times more
        # at a quick player's pace, each opening where it first opened (scripts/stress: a hundred).
        add_test(NAME dialogs_reopened_by_mouse_on_1280x1024_at_1
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/Screens.sh $<TARGET_FILE:screen_play> 1280x1024 1)
        tarnivel_scaled_seconds(1200 limit)
        set_tests_properties(dialogs_reopened_by_mouse_on_1280x1024_at_1 PROPERTIES
                             ENVIRONMENT TARNIVEL_REOPENINGS=10 TIMEOUT ${limit} RESOURCE_LOCK screens)
    endif()
    # Keys held down on X servers that repeat them: on the virtual one with openbox, and on
    # Weston's, which gives X programs the Wayland compositor's keyboard and focus.
    find_program(XSET_PROGRAM xset)
    find_program(XWAYLAND_PROGRAM Xwayland)
    set(servers)
    if(OPENBOX_PROGRAM AND XSET_PROGRAM)
        list(APPEND servers x11)
    endif()
    if(WESTON_PROGRAM AND XWAYLAND_PROGRAM AND XSET_PROGRAM)
        list(APPEND servers xwayland)
    endif()
    foreach(server IN LISTS servers)
        add_test(NAME held_key_is_one_press_on_${server}
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/HeldKeys.sh $<TARGET_FILE:screen_play> ${server})
        tarnivel_scaled_seconds(180 limit)
        set_tests_properties(held_key_is_one_press_on_${server} PROPERTIES TIMEOUT ${limit} RESOURCE_LOCK screens)
    endforeach()
endif()
