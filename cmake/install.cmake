# `make install` and `make package`: the program, its menu entry, its icons painted by
# the game's own art, and its AppStream metainfo; CPack makes a Debian package of them
# whose dependencies dpkg-shlibdeps reads from the libraries the program links.

include(GNUInstallDirs)

# The desktop entry's name, the icons' name and the window's class (SDL sets the X11
# class and the Wayland app id from it), which must all be the same.
set(PYRAMID_APP_ID "org.pyramidgame.Pyramid")
set(PYRAMID_HOMEPAGE "https://pyramid.example.org/" CACHE STRING "The metainfo's home page")
set(PYRAMID_SCREENSHOTS_URL "${PYRAMID_HOMEPAGE}screenshots" CACHE STRING
    "Where the metainfo's screenshots (docs/screenshots) are published")
target_compile_definitions(pyramid PRIVATE PYRAMID_APP_ID="${PYRAMID_APP_ID}")

set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_SOURCE_DIR}/desktop/pyramid.desktop.in
    ${desktop_dir}/${PYRAMID_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/pyramid.metainfo.xml.in
    ${desktop_dir}/${PYRAMID_APP_ID}.metainfo.xml @ONLY)

set(icon_sizes 16 24 32 48 64 128 256 512)
set(icons)
foreach(size ${icon_sizes})
    set(icon ${desktop_dir}/icons/${size}/${PYRAMID_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/${size}
        COMMAND paint-sprite app_icon ${size} ${icon}
        DEPENDS paint-sprite
        COMMENT "Painting the ${size} px icon")
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop-icons ALL DEPENDS ${icons})

install(TARGETS pyramid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the program looks for its painting module: lib/pyramid beside its bin folder.
install(TARGETS pyramid-paint LIBRARY DESTINATION lib/pyramid)
install(FILES ${desktop_dir}/${PYRAMID_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${PYRAMID_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pyramid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pyramid solitaire card game")
set(CPACK_PACKAGE_CONTACT "The Pyramid developers <pyramid@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The labels' font is read at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_PACKAGE_DESCRIPTION
    "Twenty-eight cards lie in a pyramid of seven rows; remove them in pairs that add up to 13, and Kings on their own.")
include(CPack)
