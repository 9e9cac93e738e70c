# The game on the desktops players have: no display at all, Wayland, and real X servers with a
# window manager on small and scaled screens. Included from tests/windows/CMakeLists.txt.

# The program started with no display, or one that cannot be opened: as built, and as installed
# into the staging folder of the packaging tests.
add_test(NAME no_display_says_so_in_one_line
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/NoDisplay.sh $<TARGET_FILE:tarnivel>)
add_test(NAME no_display_installed_says_so_in_one_line
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/NoDisplay.sh ${PROJECT_BINARY_DIR}/tests/packaging/staging/usr/bin/tarnivel)
set_tests_properties(no_display_says_so_in_one_line no_display_installed_says_so_in_one_line
                     PROPERTIES TIMEOUT 120)
set_tests_properties(no_display_installed_says_so_in_one_line PROPERTIES FIXTURES_REQUIRED staged_install)

# The in-process window tests once more, under a Wayland compositor of their own, each test
# program whole in one run. The runtime folder is short, for the socket's path, and fresh at
# every run; one per build tree.
find_program(WESTON_PROGRAM weston)
find_program(XVFB_FOR_WESTON Xvfb)
if(WESTON_PROGRAM AND XVFB_FOR_WESTON)
    string(SHA1 build_tree_id "${CMAKE_BINARY_DIR}")
    string(SUBSTRING "${build_tree_id}" 0 12 build_tree_id)
    set(wayland_runtime "/tmp/tarnivel-wayland-${build_tree_id}")
    add_test(NAME wayland_compositor_start
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/Weston.sh start ${wayland_runtime})
    add_test(NAME wayland_compositor_stop
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/Weston.sh stop ${wayland_runtime})
    set_tests_properties(wayland_compositor_start PROPERTIES FIXTURES_SETUP wayland TIMEOUT 60)
    set_tests_properties(wayland_compositor_stop PROPERTIES FIXTURES_CLEANUP wayland TIMEOUT 60)
    # Programs that need the compositor, one at a time: two at once would take the focus from
    # each other.
    function(add_test_on_wayland name)
        add_test(NAME ${name} COMMAND ${ARGN})
        set_tests_properties(${name} PROPERTIES
            FIXTURES_REQUIRED wayland
            RESOURCE_LOCK wayland_compositor
            TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=wayland;XDG_RUNTIME_DIR=${wayland_runtime};WAYLAND_DISPLAY=tarnivel-tests"
            # Whole stacks for the sanitizers, through Qt's Wayland code, which has no frame
            # pointers: its leaks at the end are then known by name.
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=path_list_append:fast_unwind_on_malloc=0")
    endfunction()
    add_test_on_wayland(toolkit_tests_on_wayland $<TARGET_FILE:toolkit_tests>)
    add_test_on_wayland(windows_tests_on_wayland $<TARGET_FILE:windows_tests>)
    add_test_on_wayland(wayland_window_named_by_desktop_id
                        ${CMAKE_CURRENT_SOURCE_DIR}/WaylandId.sh $<TARGET_FILE:tarnivel>)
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
            set_tests_properties(whole_game_by_mouse_on_${size}_at_${scale} PROPERTIES TIMEOUT 180)
        endforeach()
    endif()
endif()
