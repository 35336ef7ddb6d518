# What `cmake --install` puts on the machine, and what debian/rules packs: the program, its desktop
# entry, AppStream metainfo, icons and manual page, in the places GNUInstallDirs names.
include(GNUInstallDirs)

# Debian keeps games in /usr/games (debian/rules sets this to "games"); by hand the program goes
# where every other program does, so that it is on the PATH.
set(FRONDEL_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the program is installed, under the prefix")

set(FRONDEL_APP_ID org.frondel.frondel)
set(FRONDEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(data_out ${CMAKE_BINARY_DIR}/data)

configure_file(data/${FRONDEL_APP_ID}.metainfo.xml.in ${data_out}/${FRONDEL_APP_ID}.metainfo.xml
               @ONLY)
configure_file(data/frondel.6.in ${data_out}/frondel.6 @ONLY)

# The icons are the bomber as the game builds it, so they can never disagree with the game.
add_executable(frondel_make_icon data/make_icon.cpp)
target_link_libraries(frondel_make_icon PRIVATE frondel_runner PNG::PNG)
set(icons)
foreach(size IN LISTS FRONDEL_ICON_SIZES ITEMS scalable)
    if(size STREQUAL scalable)
        set(folder scalable)
        set(icon ${data_out}/icons/scalable/${FRONDEL_APP_ID}.svg)
    else()
        set(folder ${size}x${size})
        set(icon ${data_out}/icons/${folder}/${FRONDEL_APP_ID}.png)
    endif()
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${data_out}/icons/${folder}
        COMMAND frondel_make_icon ${size} ${icon}
        DEPENDS frondel_make_icon
        COMMENT "Drawing the ${folder} icon"
        VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder}/apps)
endforeach()

# Packaged manual pages are compressed; -n keeps the file the same from build to build.
add_custom_command(
    OUTPUT ${data_out}/frondel.6.gz
    COMMAND gzip -9nc ${data_out}/frondel.6 > ${data_out}/frondel.6.gz
    DEPENDS ${data_out}/frondel.6
    VERBATIM)
add_custom_target(frondel_desktop_files ALL DEPENDS ${icons} ${data_out}/frondel.6.gz)

install(TARGETS frondel RUNTIME DESTINATION ${FRONDEL_INSTALL_BINDIR})
install(FILES data/${FRONDEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_out}/${FRONDEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data_out}/frondel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
