# cmake --install: bin/keyhouse and share/keyhouse/assets under the prefix,
# where the executable looks for them (engine/platform/asset_paths.h).
# cpack -G DEB (release build): a Debian package of the same.
install(TARGETS keyhouse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${KEYHOUSE_INSTALL_ASSETS})
install(FILES ${KEYHOUSE_UI_FONT} DESTINATION ${KEYHOUSE_INSTALL_ASSETS}/fonts)
# The navigation mesh baked at build time (app/CMakeLists.txt), when it was.
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/navmesh DESTINATION ${KEYHOUSE_INSTALL_ASSETS} OPTIONAL)

set(CPACK_PACKAGE_NAME keyhouse)
set(CPACK_PACKAGE_VENDOR "Keyhouse")
set(CPACK_PACKAGE_CONTACT "Keyhouse developers <keyhouse@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person escape game: find the keys, open the doors, flee the house")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries linked at build time are found by dpkg-shlibdeps; SDL, SDL_mixer and
# libcurl are opened at run time (SDL opens the system's GL), and the font is
# shared with the system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libgl1, libcurl4, fonts-dejavu-core")
include(CPack)
