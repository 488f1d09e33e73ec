# What `cmake --install` puts where (FHS and freedesktop conventions), and the
# Debian package made from it by CPack:
#   bin/ravola, bin/ravola-render          (rules beside their targets)
#   libexec/ravola/ravola-errorbox         (helper programs)
#   share/ravola/                          pictures and the starting ravola.ini
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man1/
#   share/doc/ravola/                      copyright and changelog

set(RAVOLA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(RAVOLA_STAGED ${PROJECT_BINARY_DIR}/packaging)

file(GLOB RAVOLA_PICTURES ${PROJECT_SOURCE_DIR}/data/*.gif ${PROJECT_SOURCE_DIR}/data/*.jpg)
install(FILES ${RAVOLA_PICTURES} ${PROJECT_SOURCE_DIR}/data/ravola.ini
    DESTINATION ${CMAKE_INSTALL_DATADIR}/ravola)

install(FILES ${RAVOLA_PACKAGING}/${RAVOLA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${RAVOLA_PACKAGING}/${RAVOLA_APP_ID}.metainfo.xml
    ${RAVOLA_STAGED}/${RAVOLA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${RAVOLA_STAGED}/${RAVOLA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}/${RAVOLA_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/scalable/${RAVOLA_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog (of a native package: the version has no
# Debian revision), compressed as Debian keeps them. gzip -n
# leaves out the name and time, so the same sources give the same bytes.
find_program(RAVOLA_GZIP gzip REQUIRED)
set(RAVOLA_COMPRESSED)
foreach(page ravola.1 ravola-render.1 changelog)
    configure_file(${RAVOLA_PACKAGING}/${page} ${RAVOLA_STAGED}/${page} @ONLY)
    add_custom_command(OUTPUT ${RAVOLA_STAGED}/${page}.gz
        COMMAND ${RAVOLA_GZIP} -9nf -k ${RAVOLA_STAGED}/${page}
        DEPENDS ${RAVOLA_STAGED}/${page}
        VERBATIM)
    list(APPEND RAVOLA_COMPRESSED ${RAVOLA_STAGED}/${page}.gz)
endforeach()
add_custom_target(ravola_packaging_files ALL DEPENDS ${RAVOLA_COMPRESSED})
install(FILES ${RAVOLA_STAGED}/ravola.1.gz ${RAVOLA_STAGED}/ravola-render.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${RAVOLA_STAGED}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ravola RENAME changelog.gz)
install(FILES ${RAVOLA_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ravola)

# The Debian package. Library dependencies come from the binaries
# (dpkg-shlibdeps); the two added by hand are loaded at run time and so
# invisible to it: Qt's X11 platform plugin and the font the windows use.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravola)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Ravola developers <developers@ravola.hu>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colours a line of chat text")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Ravola colours a line of chat text for chat rooms that understand colour"
    "codes: it writes a colour code before each character (a solid colour,"
    "gradients through two or three colours, or random shades), joins a"
    "coloured prefix and suffix, and puts the line on the clipboard. The"
    "command ravola-render gives scripts and chat bots the same colouring.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://ravola.hu/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripping happens at link time (./package links with -s): a strip after
# the build would cut off the launcher's resources, which are attached to the
# end of the linked executable.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
