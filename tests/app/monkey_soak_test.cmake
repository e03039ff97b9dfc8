# The soak in short: the random tester with a fixed seed plays the whole game
# (menu, game scene, play) for 5 minutes of game time; the run ends cleanly
# with its digest (under the asan preset, any sanitizer report fails it), and
# its recording, written as it went, is complete.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
set(dir ${WORK_DIR}/monkey_soak_test)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
expect_exit(0 --headless --monkey 20261224 --frames 18000 --prefs ${dir}/prefs.db --record ${dir}/soak.replay)
if(NOT LAST_OUT MATCHES "state digest: [0-9a-f]+ scene [A-Za-z_]+, frame 18000, time [0-9]+ ms,")
  message(FATAL_ERROR "no digest after 18000 frames:\n${LAST_OUT}")
endif()
if(LAST_OUT MATCHES "Player out of the house at [^\n]*")
  message(FATAL_ERROR "the random tester got out of the house: ${CMAKE_MATCH_0}")
endif()
if(NOT LAST_OUT MATCHES "BannerType : ")
  message(FATAL_ERROR "the game scene was never reached:\n${LAST_OUT}")
endif()
file(STRINGS ${dir}/soak.replay last REGEX "^end ")
if(NOT last STREQUAL "end 18000")
  message(FATAL_ERROR "the recording does not end with its frame count: ${last}")
endif()
