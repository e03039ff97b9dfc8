# The web build's libraries: everything comes from the prefix that
# scripts/bootstrap-web builds (KEYHOUSE_WEB_PREFIX, by default the one it
# links as ~/.cache/keyhouse-web/prefix). The same target names as the desktop
# build, so the folders' CMakeLists read the same on both sides.

if(DEFINED ENV{KEYHOUSE_WEB_CACHE})
  set(keyhouse_web_default $ENV{KEYHOUSE_WEB_CACHE}/prefix)
else()
  set(keyhouse_web_default $ENV{HOME}/.cache/keyhouse-web/prefix)
endif()
set(KEYHOUSE_WEB_PREFIX ${keyhouse_web_default} CACHE PATH "Libraries built by scripts/bootstrap-web")
# The default is a link to the newest prefix: followed at every configure.
get_filename_component(W ${KEYHOUSE_WEB_PREFIX} REALPATH)
if(NOT EXISTS ${W}/.complete)
  message(FATAL_ERROR "No web libraries at ${KEYHOUSE_WEB_PREFIX}: run scripts/bootstrap-web first")
endif()
message(STATUS "Web libraries: ${W}")

# Tests run under node. Its built-in fetch confuses this emscripten's loader.
find_program(KEYHOUSE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KEYHOUSE_NODE} --no-experimental-fetch CACHE STRING "" FORCE)

# Every target of ours: C++ exceptions on (the engine reports bad documents by them).
add_compile_options(-fexceptions)
# The coroutine names come from std::experimental here (engine/core/coroutine.h),
# which clang 14 calls deprecated.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

function(keyhouse_web_archive target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${W}/lib/lib${lib}.a)
  endforeach()
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${W}/include${dir})
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# The in-process HTTP test server cannot run in WebAssembly: there the tests' servers
# run in node, outside the wasm (tests/support/local_http_server.h), so this stays empty.
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED GLOBAL)
keyhouse_web_archive(SQLite::SQLite3 LIBS sqlite3 INCLUDES /)
keyhouse_web_archive(nlohmann_json::nlohmann_json INCLUDES /)
keyhouse_web_archive(CLI11::CLI11 INCLUDES /)
keyhouse_web_archive(glm::glm INCLUDES /)
# Linked by path: a -lSDL2 would make emcc reach for its own SDL port.
keyhouse_web_archive(SDL2::SDL2 LIBS SDL2 INCLUDES /SDL2)
keyhouse_web_archive(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES /SDL2 LINK SDL2::SDL2)
keyhouse_web_archive(CURL::libcurl INCLUDES /)
keyhouse_web_archive(PkgConfig::IMGUI LIBS imgui INCLUDES /imgui)
keyhouse_web_archive(PkgConfig::STB LIBS stb INCLUDES /stb)
# GL comes from emscripten itself (WebGL2), with its own OpenGL ES 3.0 headers.
add_library(keyhouse_gl_headers INTERFACE)
target_link_options(keyhouse_gl_headers INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
keyhouse_web_archive(GTest::gtest LIBS gtest INCLUDES /)
keyhouse_web_archive(GTest::gmock LIBS gmock INCLUDES / LINK GTest::gtest)
keyhouse_web_archive(GTest::gtest_main LIBS gtest_main LINK GTest::gtest)
include(GoogleTest)

add_library(keyhouse_bullet INTERFACE)
target_include_directories(keyhouse_bullet SYSTEM INTERFACE ${W}/include/bullet)
target_link_libraries(keyhouse_bullet INTERFACE ${W}/lib/libBulletDynamics.a ${W}/lib/libBulletCollision.a ${W}/lib/libLinearMath.a)

add_library(keyhouse_recast INTERFACE)
target_include_directories(keyhouse_recast SYSTEM INTERFACE ${W}/include/recastnavigation)
target_link_libraries(keyhouse_recast INTERFACE ${W}/lib/libDetourCrowd.a ${W}/lib/libDetour.a ${W}/lib/libRecast.a)

# SDL and SDL_mixer are linked into the program on the web (nothing to open at run time).
add_library(keyhouse_sdl_headers INTERFACE)
target_link_libraries(keyhouse_sdl_headers INTERFACE SDL2_mixer::SDL2_mixer SDL2::SDL2)
add_library(keyhouse_curl_headers INTERFACE)
target_include_directories(keyhouse_curl_headers SYSTEM INTERFACE ${W}/include)

include(KeyhouseWebTests)

# The UI font is the system's (KeyhouseAssets.cmake): looked up outside
# emscripten's sysroot, which the toolchain otherwise confines searches to.
find_file(KEYHOUSE_UI_FONT DejaVuSans.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/dejavu dejavu
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
