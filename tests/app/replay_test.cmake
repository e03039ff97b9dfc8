# Recordings: a run of the random tester, recorded, plays back to the same
# state digest, every time; a recording with another frame time plays back to
# its own state, every time; a damaged or cut-short recording is refused with a
# clear message (exit 2), never a crash.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
set(dir ${WORK_DIR}/replay_test)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

function(digest_of out var)
  string(REGEX MATCH "state digest: [0-9a-f]+ [^\n]*" line "${out}")
  if(NOT line)
    message(FATAL_ERROR "no state digest line:\n${out}")
  endif()
  set(${var} "${line}" PARENT_SCOPE)
endfunction()

# Long enough to leave the menu for the game scene and play there.
expect_exit(0 --headless --monkey 2 --frames 3000 --prefs ${dir}/prefs.db --record ${dir}/run.replay)
digest_of("${LAST_OUT}" recorded)
if(NOT recorded MATCHES "scene Game, frame 3000, ")
  message(FATAL_ERROR "the random tester did not reach the game scene: ${recorded}")
endif()
foreach(attempt 1 2)
  expect_exit(0 --replay ${dir}/run.replay)
  digest_of("${LAST_OUT}" replayed)
  if(NOT replayed STREQUAL recorded)
    message(FATAL_ERROR "replay ${attempt} differs:\n recorded ${recorded}\n replayed ${replayed}")
  endif()
endforeach()

# The same input at 30 frames a second (as a window capped at 30 records it).
file(READ ${dir}/run.replay text)
string(REPLACE "screen 720 1280\n" "screen 720 1280\n0 dt 0.0333333351\n" slow "${text}")
file(WRITE ${dir}/slow.replay "${slow}")
expect_exit(0 --replay ${dir}/slow.replay)
digest_of("${LAST_OUT}" slow1)
expect_exit(0 --replay ${dir}/slow.replay)
digest_of("${LAST_OUT}" slow2)
if(NOT slow1 STREQUAL slow2)
  message(FATAL_ERROR "two replays at 30 frames a second differ:\n ${slow1}\n ${slow2}")
endif()
if(slow1 STREQUAL recorded)
  message(FATAL_ERROR "the recorded frame time was not used: ${slow1}")
endif()

# Damaged recordings: each is refused with its own message.
string(LENGTH "${text}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${text}" 0 ${half} cut)
string(REGEX REPLACE "\nend [0-9]+\n$" "\n" no_end "${text}")
string(REGEX REPLACE "\n([0-9]+) up " "\n\\1 sideways " unknown "${text}")
string(REGEX REPLACE "^keyhouse replay [0-9]+" "keyhouse replay 9" version "${text}")
set(cases
  "cut|${cut}|is cut short"
  "no_end|${no_end}|is cut short: it has no end line"
  "unknown_event|${unknown}|an unknown event \"sideways\""
  "version|${version}|an unknown format or version"
  "garbage|\\x7fELF not a recording at all|is not a keyhouse recording")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 body)
  list(GET parts 2 expected)
  file(WRITE ${dir}/${name}.replay "${body}")
  expect_exit(2 --replay ${dir}/${name}.replay)
  string(FIND "${LAST_ERR}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: expected \"${expected}\" in:\n${LAST_ERR}")
  endif()
endforeach()
expect_exit(2 --replay ${dir}/missing.replay)
if(NOT LAST_ERR MATCHES "missing.replay: the recording cannot be read")
  message(FATAL_ERROR "a missing recording:\n${LAST_ERR}")
endif()
# A recording onto a full device: refused at once, with the reason.
expect_exit(2 --headless --frames 10 --prefs ${dir}/full_prefs.db --record /dev/full)
if(NOT LAST_ERR MATCHES "--record /dev/full: cannot be written \\(No space left on device\\)")
  message(FATAL_ERROR "a recording onto a full device:\n${LAST_ERR}")
endif()
expect_exit(2 --replay /dev/zero)
if(NOT LAST_ERR MATCHES "/dev/zero: the recording is not a regular file")
  message(FATAL_ERROR "a device as a recording:\n${LAST_ERR}")
endif()
