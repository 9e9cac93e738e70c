# Installing the game where a Linux desktop looks for it, and its Debian package.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
include(GNUInstallDirs)

# The folders an install makes, the package's among them, are rwxr-xr-x whatever the umask of
# whoever builds it; the files get their modes from install() itself.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The executable exists only when the windows are built.
if(NOT TARGET tarnivel)
    return()
endif()

# One id names the desktop file, the metainfo, the icon and the running program
# (setUpApplication() announces it), so the desktop can tie the window to its entry.
set(TARNIVEL_APP_ID org.tarnivel.tarnivel)
set(TARNIVEL_ICON_SIZES 16 32 48 64 128 256)

# The PNG icons are rendered from the SVG at build time, each size from the vector source, by
# render_icon (cmake/Pictures.cmake).

set(icon_source ${PROJECT_SOURCE_DIR}/resources/icon.svg)
set(icon_pngs)
set(render_arguments)
foreach(size IN LISTS TARNIVEL_ICON_SIZES)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${TARNIVEL_APP_ID}.png)
    list(APPEND icon_pngs ${png})
    list(APPEND render_arguments ${size} ${png})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/icons/${size}x${size})
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
    COMMAND render_icon ${icon_source} ${render_arguments}
    DEPENDS render_icon ${icon_source}
    COMMENT "Rendering the icon at ${TARNIVEL_ICON_SIZES} px"
    VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_pngs})

# The manual page and the Debian changelog are installed compressed, as Debian has them:
# gzip -9, without a time stamp, so every build gives the same bytes.
set(gzipped_documents)
foreach(document tarnivel.6 changelog)
    set(gzipped ${PROJECT_BINARY_DIR}/doc/${document}.gz)
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
        COMMAND sh -c "gzip -9nc \"$0\" >\"$1\"" ${PROJECT_SOURCE_DIR}/packaging/${document} ${gzipped}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${document}
        VERBATIM)
    list(APPEND gzipped_documents ${gzipped})
endforeach()
add_custom_target(documents ALL DEPENDS ${gzipped_documents})

# A game's program goes where Debian keeps games, /usr/games, which is on every user's PATH
# (though not on root's).
install(TARGETS tarnivel RUNTIME DESTINATION games)
install(FILES ${PROJECT_BINARY_DIR}/doc/tarnivel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnivel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TARNIVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TARNIVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_source}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TARNIVEL_APP_ID}.svg)
foreach(size IN LISTS TARNIVEL_ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${TARNIVEL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package, made by scripts/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnivel)
set(CPACK_PACKAGE_VENDOR "Tarnivel developers")
set(CPACK_PACKAGE_CONTACT "Tarnivel developers <tarnivel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small game about running a local computer network")
# Lines of at most 80 characters, as apt shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tarnivel is a single-player desktop game in Russian. The player runs a local"
    "computer network as its administrator: takes jobs, connects subscribers, buys"
    "switches and servers, rests to restore strength and may try the lottery, until"
    "strength runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps lists the linked libraries, among them libqt6gui6, which also holds the X11
# platform plugin. Listed here is what nothing links: the font the windows are laid out for. The
# pictures and the window icon are bitmaps compiled in, so no SVG plugin is needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The Wayland platform plugin; without it Qt falls back to X11 through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
