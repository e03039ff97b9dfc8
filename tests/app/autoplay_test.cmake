# The automatic player plays the shipped game headless from level 0 to the end
# panel, the enemy's rules in force: every level must pass within 60 % of its
# time-out (keyhouse exits 1 otherwise), one log line per level.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
set(prefs ${WORK_DIR}/autoplay_prefs.db)
file(REMOVE ${prefs})
expect_exit(0 --headless --autoplay --frames 30000 --prefs ${prefs})
file(REMOVE ${prefs})
expect_every_level_passed()
if(LAST_OUT MATCHES "autoplay: caught")
  message(FATAL_ERROR "the enemy caught the automatic player:\n${LAST_OUT}")
endif()

# Hard: the enemy hears and the countdowns are shorter (level 0: 120 s × 0.8);
# the automatic player still passes every level within 60 % of its time-out.
expect_exit(0 --headless --autoplay --difficulty hard --frames 30000 --prefs ${prefs})
file(REMOVE ${prefs})
if(NOT LAST_OUT MATCHES "autoplay: level 0 passed in [0-9]+\\.[0-9] s of 96 s" OR NOT LAST_OUT MATCHES "autoplay: escaped"
   OR LAST_OUT MATCHES "autoplay: caught")
  message(FATAL_ERROR "hard:\n${LAST_OUT}")
endif()
