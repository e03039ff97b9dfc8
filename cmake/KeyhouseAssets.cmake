# The game's assets: the files under assets/ in the source tree, and the UI
# font, which comes from Debian's fonts-dejavu-core (scripts/bootstrap installs
# it) and is copied into the build's assets folder here and into the install's
# by KeyhouseInstall.cmake.
include(GNUInstallDirs)
set(KEYHOUSE_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/keyhouse/assets)
set(KEYHOUSE_INSTALL_FULL_ASSETS ${CMAKE_INSTALL_FULL_DATADIR}/keyhouse/assets)

find_file(KEYHOUSE_UI_FONT DejaVuSans.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/dejavu dejavu
  NO_DEFAULT_PATH)
if(NOT KEYHOUSE_UI_FONT)
  message(FATAL_ERROR "DejaVuSans.ttf not found: install fonts-dejavu-core (scripts/bootstrap does)")
endif()
# configure_file copies again whenever the system's font changes.
configure_file(${KEYHOUSE_UI_FONT} ${PROJECT_BINARY_DIR}/assets/fonts/DejaVuSans.ttf COPYONLY)
