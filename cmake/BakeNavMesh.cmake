# Bakes the navigation mesh of the shipped house with the game just built and
# puts it among the build's assets (navmesh/), so that the first start after an
# install reads it instead of baking. The file is named by a hash of the house's
# geometry, the bake's settings and the executable's build id: the game takes it
# only when all three match, and bakes for itself otherwise.
#   cmake -DKEYHOUSE=<executable> -DOUT=<assets>/navmesh -DWORK=<scratch folder> -P BakeNavMesh.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_CACHE_HOME=${WORK} SDL_AUDIODRIVER=dummy
          "${KEYHOUSE}" --headless --scene Game --frames 1 --prefs "${WORK}/prefs.db"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(GLOB baked "${WORK}/keyhouse/navmesh-*.bin")
if(NOT result EQUAL 0)
  message(WARNING "navigation mesh not baked at build time (exit ${result}); the game bakes it at its first start")
  return()
endif()
if(NOT baked)
  # Nothing baked: the game read the mesh already among the assets, which
  # matches this very build.
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()
file(GLOB old "${OUT}/navmesh-*.bin")
if(old)
  file(REMOVE ${old})
endif()
file(COPY ${baked} DESTINATION "${OUT}")
file(REMOVE_RECURSE "${WORK}")
