# What `cmake --install` puts on the machine and what `cpack -G DEB` packs: the program, its
# desktop entry, AppStream metainfo, icons and manual page, in the places GNUInstallDirs names.
include(GNUInstallDirs)

set(FRONDEL_APP_ID org.frondel.Frondel)
# The day PROJECT_VERSION was released: the metainfo's release and the manual page's date.
set(FRONDEL_RELEASE_DATE 2026-12-22)
set(FRONDEL_ICON_SIZES 64 128 256)
set(data_out ${CMAKE_BINARY_DIR}/data)

configure_file(data/${FRONDEL_APP_ID}.metainfo.xml.in ${data_out}/${FRONDEL_APP_ID}.metainfo.xml
               @ONLY)
configure_file(data/frondel.6.in ${data_out}/frondel.6 @ONLY)

# The icons are the bomber as the game builds it, so they can never disagree with the game.
add_executable(frondel_make_icon data/make_icon.cpp)
target_link_libraries(frondel_make_icon PRIVATE frondel_app)
set(icons)
foreach(size IN LISTS FRONDEL_ICON_SIZES)
    set(icon ${data_out}/icons/${size}x${size}/${FRONDEL_APP_ID}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${data_out}/icons/${size}x${size}
        COMMAND frondel_make_icon ${size} ${icon}
        DEPENDS frondel_make_icon
        COMMENT "Drawing the ${size} x ${size} icon"
        VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Packaged manual pages are compressed; -n keeps the file the same from build to build.
add_custom_command(
    OUTPUT ${data_out}/frondel.6.gz
    COMMAND gzip -9nc ${data_out}/frondel.6 > ${data_out}/frondel.6.gz
    DEPENDS ${data_out}/frondel.6
    VERBATIM)
add_custom_target(frondel_desktop_files ALL DEPENDS ${icons} ${data_out}/frondel.6.gz)

install(TARGETS frondel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${FRONDEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_out}/${FRONDEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data_out}/frondel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME frondel)
set(CPACK_PACKAGE_VENDOR "The FRONDEL developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: catch the bomber's bombs and knock them away")
set(CPACK_PACKAGE_DESCRIPTION "A bomber walks along the top of the screen and drops bombs; \
you steer a pair of catchers that knock them back up and off the screen. \
A 320 x 200, 16-colour game in a window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY frondel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The FRONDEL developers <frondel@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the runtime libraries the program links: SDL2, libpng, the C++ library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
