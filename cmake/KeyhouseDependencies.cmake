# Every package here comes from scripts/bootstrap (Debian packages).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Bullet REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# Bullet: the static archives scripts/bootstrap-bullet builds from Debian's
# source when they are there (a faster start: no shared objects to load), else
# Debian's shared libraries. Bullet's config gives variables, not targets.
if(DEFINED ENV{KEYHOUSE_NATIVE_CACHE})
  set(keyhouse_bullet_default $ENV{KEYHOUSE_NATIVE_CACHE}/bullet)
else()
  set(keyhouse_bullet_default $ENV{HOME}/.cache/keyhouse-native/bullet)
endif()
set(KEYHOUSE_BULLET_PREFIX ${keyhouse_bullet_default} CACHE PATH "Static Bullet built by scripts/bootstrap-bullet")
get_filename_component(keyhouse_bullet_static ${KEYHOUSE_BULLET_PREFIX} REALPATH)
add_library(keyhouse_bullet INTERFACE)
if(EXISTS ${keyhouse_bullet_static}/.complete)
  message(STATUS "Bullet: static, from ${keyhouse_bullet_static}")
  target_include_directories(keyhouse_bullet SYSTEM INTERFACE ${keyhouse_bullet_static}/include/bullet)
  target_link_libraries(keyhouse_bullet INTERFACE ${keyhouse_bullet_static}/lib/libBulletDynamics.a
    ${keyhouse_bullet_static}/lib/libBulletCollision.a ${keyhouse_bullet_static}/lib/libLinearMath.a Threads::Threads)
else()
  message(STATUS "Bullet: Debian's shared libraries (scripts/bootstrap-bullet builds static ones)")
  target_include_directories(keyhouse_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(keyhouse_bullet INTERFACE BulletDynamics BulletCollision LinearMath)
endif()

# Recast/Detour: Debian ships plain shared libraries and headers (no CMake config).
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(keyhouse_recast INTERFACE)
target_include_directories(keyhouse_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(keyhouse_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# SDL2, SDL_mixer and libcurl are opened at run time, when a run first needs a
# window, a sound device or a web download: the engine takes only their headers.
add_library(keyhouse_sdl_headers INTERFACE)
target_include_directories(keyhouse_sdl_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
# OpenGL ES 3.0: its functions are looked up through SDL once a window has a
# context (engine/platform/gl_library.h), so the engine takes only the headers.
find_path(KEYHOUSE_GLES3_INCLUDE_DIR GLES3/gl3.h REQUIRED)
add_library(keyhouse_gl_headers INTERFACE)
target_include_directories(keyhouse_gl_headers SYSTEM INTERFACE ${KEYHOUSE_GLES3_INCLUDE_DIR})
add_library(keyhouse_curl_headers INTERFACE)
target_include_directories(keyhouse_curl_headers SYSTEM INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)

# Dear ImGui: a static library with its headers under imgui/.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# cpp-httplib (test servers only): Debian builds it as a shared library.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# stb (image loading and PNG writing): Debian's libstb-dev.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# SQLite and stb are linked from Debian's static archives: every shared object
# costs the start of each run its mapping and its symbol look-ups (SQLite alone
# brought 1600), and only the few parts used are linked.
find_library(KEYHOUSE_SQLITE3_ARCHIVE libsqlite3.a REQUIRED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${KEYHOUSE_SQLITE3_ARCHIVE}
  INTERFACE_LINK_LIBRARIES "m;${CMAKE_DL_LIBS};Threads::Threads")
# Debian's Dear ImGui takes its font rasteriser from stb too.
find_library(KEYHOUSE_STB_ARCHIVE libstb.a REQUIRED)
foreach(target PkgConfig::STB PkgConfig::IMGUI)
  get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
  list(TRANSFORM libs REPLACE "^${pkgcfg_lib_STB_stb}$" "${KEYHOUSE_STB_ARCHIVE};m")
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endforeach()
