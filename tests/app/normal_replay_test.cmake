# Normal stays the game it was: two recordings of Normal play, made with
# --record before the difficulties, side steps, hearing and hints were added,
# play back to the state digests they ended in then.
#  - normal_autoplay.replay: the automatic player through all six levels.
#  - normal_hunt.replay: level 1 left alone until its countdown runs out; the
#    enemy hunts down the hallway and catches the player.
# When the game itself changes on purpose (the house, the enemy, the body),
# record them anew from a build before the change (--record FILE) and put
# the digests they end in here. The enemy's pivot (where its sight starts)
# moved down from 0.9 m to 0.4 m above its feet: its height shows in the
# digests, and the catch at the end of the hunt, measured from the pivot to
# the player's feet, comes 0.13 m further up the hallway.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
set(cases
  "normal_autoplay|state digest: 88fa0d52638b195d scene Game, frame 7176, time 119600 ms, level 6, keys 5, player (15244, 0, 16521) mm, enemies [(6500, 450, 13300)] mm, doors 11 (9 open)"
  "normal_hunt|state digest: 9db53d834618676b scene Game, frame 10500, time 175000 ms, level 1, keys 0, player (6500, 0, 1200) mm, enemies [(6500, 450, 3980)] mm, doors 11 (0 open)")
foreach(c IN LISTS cases)
  string(FIND "${c}" "|" bar)
  string(SUBSTRING "${c}" 0 ${bar} name)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${c}" ${from} -1 expected)
  expect_exit(0 --replay ${DATA_DIR}/${name}.replay)
  string(REGEX MATCH "state digest: [^\n]*" replayed "${LAST_OUT}")
  if(NOT replayed STREQUAL expected)
    message(FATAL_ERROR "${name} no longer plays as Normal did:\n expected ${expected}\n replayed ${replayed}")
  endif()
endforeach()
