# One library target per source folder. Each folder's headers are reachable only
# through a staging include root of its own (build/inc/<target>/<folder> links to
# the folder), and a target sees the roots of the targets it links. An include
# that points up the layer stack therefore fails to compile.

set(KEYHOUSE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KEYHOUSE_WARNINGS -Wno-restrict)  # GCC 12 reports false -Wrestrict on std::string concatenation at -O3
endif()
option(KEYHOUSE_WERROR "Treat warnings as errors" ON)
if(KEYHOUSE_WERROR)
  list(APPEND KEYHOUSE_WARNINGS -Werror)
endif()

function(keyhouse_defaults target)
  target_compile_options(${target} PRIVATE ${KEYHOUSE_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# keyhouse_library(<target> [PUBLIC deps...] [PRIVATE deps...])
# Sources: every .cpp in the calling folder. Headers: included as "<folder>/<file>.h"
# with <folder> the path of the calling folder below the project root.
function(keyhouse_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/inc/${target})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${rel})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    keyhouse_defaults(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# keyhouse_test(<name> [DEPS deps...] [SOURCES extra...])
# Every *_test.cpp in the calling folder becomes part of one GoogleTest program.
function(keyhouse_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(filter "")
  if(EMSCRIPTEN)
    keyhouse_web_test_sources(sources filter)  # what cannot run under node (KeyhouseWebTests.cmake)
    if(NOT sources)
      return()
    endif()
  endif()
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} keyhouse_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  keyhouse_defaults(${name})
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE ${KEYHOUSE_WEB_TEST_LINK})
    target_sources(${name} PRIVATE ${KEYHOUSE_WEB_TEST_SOURCES})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KEYHOUSE_WEB_TEST_PRE_JS})
  endif()
  # Tests run in their build folder, not the source tree: what they read from
  # the sources they reach through KEYHOUSE_SOURCE_DIR. (One variable only:
  # gtest_discover_tests of CMake 3.25 keeps only the first of a list.)
  gtest_discover_tests(${name}
    ${filter}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "KEYHOUSE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
