# Run at build time (cmake -P) for the web build, whose WebAssembly has no GNU
# build id: writes OUT, a header defining KEYHOUSE_BUILD_ID as a hash of every
# source file of the game and of the libraries' prefix, so a navmesh cached by
# one build is never read back by another. The header is rewritten only when
# the hash changes.
#   -DSOURCE_DIR=<project> -DPREFIX=<web libraries> -DOUT=<header>
file(GLOB_RECURSE files LIST_DIRECTORIES false
  ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/engine/*.h
  ${SOURCE_DIR}/sdk/*.cpp ${SOURCE_DIR}/sdk/*.h
  ${SOURCE_DIR}/ads/*.cpp ${SOURCE_DIR}/ads/*.h
  ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/game/*.h
  ${SOURCE_DIR}/privacy/*.cpp ${SOURCE_DIR}/privacy/*.h
  ${SOURCE_DIR}/scenes/*.cpp ${SOURCE_DIR}/scenes/*.h
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h)
list(SORT files)
set(all "${PREFIX}\n")
foreach(f ${files})
  file(SHA256 ${f} h)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
  string(APPEND all "${rel} ${h}\n")
endforeach()
string(SHA256 id "${all}")
string(SUBSTRING ${id} 0 40 id)
set(text "#pragma once\n// Made by cmake/KeyhouseBuildId.cmake at build time.\n#define KEYHOUSE_BUILD_ID \"${id}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
