# The searching player: it does not know where the keys are, sees only what its
# camera shows and must still pass every level of the shipped house within its
# time-out (keyhouse exits 1 otherwise), never walking into the enemy's view
# before a time-out. The first level's countdown runs on through the passages,
# so it may be hunted and caught in a later level; it then continues.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
set(prefs ${WORK_DIR}/autoplay_blind_prefs.db)
file(REMOVE ${prefs})
expect_exit(0 --headless --autoplay --blind --frames 40000 --prefs ${prefs})
file(REMOVE ${prefs})
expect_every_level_passed()
if(LAST_OUT MATCHES "autoplay: caught in level [0-9]+\n")
  message(FATAL_ERROR "the searching player walked into the enemy's view before a time-out:\n${LAST_OUT}")
endif()

# Practice: the automatic player who knows the house plays it through, and the
# enemy never catches anyone.
expect_exit(0 --headless --autoplay --difficulty practice --frames 30000 --prefs ${prefs})
file(REMOVE ${prefs})
if(NOT LAST_OUT MATCHES "autoplay: escaped" OR LAST_OUT MATCHES "\nCaught\n")
  message(FATAL_ERROR "practice:\n${LAST_OUT}")
endif()

# A level too tight for a searching player fails the run, and says so.
file(READ ${SOURCE_DIR}/assets/house/house.json house)
string(REPLACE "\"neededKeys\": 2, \"timeOut\": 150" "\"neededKeys\": 2, \"timeOut\": 20" tight "${house}")
if(tight STREQUAL house)
  message(FATAL_ERROR "level 1's time-out was not found in the shipped house")
endif()
file(WRITE ${WORK_DIR}/tight_house.json "${tight}")
expect_exit(1 --headless --autoplay --blind --frames 40000 --prefs ${prefs} --house ${WORK_DIR}/tight_house.json)
file(REMOVE ${prefs})
if(NOT LAST_ERR MATCHES "autoplay did not escape within every level's time-out")
  message(FATAL_ERROR "a level too tight for a searching player:\n${LAST_ERR}\n${LAST_OUT}")
endif()
