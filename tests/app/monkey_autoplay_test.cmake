# The random tester taking turns with the automatic player (--monkey SEED
# --autoplay): from the menu, through every level to the end panel, with
# bursts of random input at each level's start, in 12000 frames (200 s of game
# time), never out of the house. The seed is one that gets there that soon
# (most take longer: resets to the menu and the enemy's catches cost time); a
# change to the game may make it need another. Run twice, the seed gives the same levels and the same state.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
set(dir ${WORK_DIR}/monkey_autoplay_test)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
foreach(run first second)
  expect_exit(0 --headless --monkey 6 --autoplay --frames 12000 --prefs ${dir}/${run}.db)
  string(REGEX MATCH "monkey: levels reached [^\n]*" levels_${run} "${LAST_OUT}")
  string(REGEX MATCH "state digest: [^\n]*" digest_${run} "${LAST_OUT}")
  string(REGEX MATCHALL "monkey: level [0-9]+ reached at frame [0-9]+" firsts_${run} "${LAST_OUT}")
endforeach()
if(NOT levels_first MATCHES "^monkey: levels reached 0 1 2 3 4 5 6; escaped [1-9]")
  message(FATAL_ERROR "the turns did not reach every level and the end: '${levels_first}'\n${LAST_OUT}")
endif()
if(LAST_OUT MATCHES "Player out of the house at [^\n]*")
  message(FATAL_ERROR "the player got out of the house: ${CMAKE_MATCH_0}")
endif()
list(LENGTH firsts_first reached)
if(NOT reached EQUAL 7)
  message(FATAL_ERROR "one line per level reached expected, 7 in all: ${firsts_first}")
endif()
if(NOT levels_second STREQUAL levels_first OR NOT firsts_second STREQUAL firsts_first OR
   NOT digest_second STREQUAL digest_first)
  message(FATAL_ERROR "the same seed gave another run:\n ${levels_first}\n ${levels_second}\n ${digest_first}\n ${digest_second}\n ${firsts_first}\n ${firsts_second}")
endif()
