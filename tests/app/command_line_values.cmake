# Command-line values and what each leads to: the exit code, what the game says,
# and for preference paths that are no file, that nothing was renamed.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

set(tmp ${CMAKE_CURRENT_BINARY_DIR}/command_line_values_tmp)
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp}/folder/inside ${tmp}/xdg/keyhouse/prefs.db)
file(WRITE ${tmp}/folder/inside/keep.txt "the player's own file\n")
execute_process(COMMAND mkfifo ${tmp}/fifo RESULT_VARIABLE fifo_rc)
if(NOT fifo_rc EQUAL 0)
  message(FATAL_ERROR "cannot make a FIFO for the test")
endif()
string(REPEAT "{\"a\":" 100000 open)
string(REPEAT "}" 100000 close)
file(WRITE ${tmp}/deep.json "${open}1${close}")

# value_case(<exit code> <what standard error, then standard output, must match> <arguments...>)
function(value_case code expected)
  expect_exit(${code} ${ARGN})
  if(NOT "${LAST_ERR}${LAST_OUT}" MATCHES "${expected}")
    message(FATAL_ERROR "keyhouse ${ARGN}: expected \"${expected}\" in\n${LAST_ERR}${LAST_OUT}")
  endif()
endfunction()

set(frames_range "is not a whole number from 0 to 1000000000 \\(0: run until quit\\)")
value_case(2 "--frames: 99999999999999999999999 ${frames_range}" --headless --frames 99999999999999999999999)
value_case(2 "--frames: 1000000001 ${frames_range}" --headless --frames 1000000001)
value_case(2 "--frames: -1 ${frames_range}" --headless --frames -1)
value_case(2 "--frames: 0x10 ${frames_range}" --headless --frames 0x10)
value_case(2 "--frames: minus-one ${frames_range}" --headless --frames minus-one)
value_case(0 "" --headless --frames 3 --prefs ${tmp}/p.db)
set(size_range "is not WxH with each side from 64 to 16384 pixels")
value_case(2 "--size: 10x10 ${size_range}" --headless --size 10x10)
value_case(2 "--size: 720x16385 ${size_range}" --headless --size 720x16385)
value_case(2 "--prefs: ${tmp}/folder is a folder. give the path of a preferences file" --headless --frames 3 --prefs ${tmp}/folder)
value_case(2 "--prefs: ${tmp}/fifo is a FIFO" --headless --frames 3 --prefs ${tmp}/fifo)
value_case(2 "--prefs: /dev/null is a character device" --headless --frames 3 --prefs /dev/null)
# The difficulty: one of three names, stored before anything is recorded; a replay plays what it recorded.
value_case(2 "--difficulty: easy not in {practice,normal,hard}" --headless --frames 3 --difficulty easy)
value_case(2 "--replay excludes --difficulty" --difficulty hard --replay ${tmp}/none.replay)
value_case(0 "" --headless --frames 3 --difficulty practice --prefs ${tmp}/p.db --record ${tmp}/practice.replay)
file(READ ${tmp}/practice.replay recorded)
if(NOT recorded MATCHES "\npref difficulty 0\n")
  message(FATAL_ERROR "--difficulty practice was not stored before the recording began:\n${recorded}")
endif()
value_case(2 "--blind requires --autoplay" --headless --frames 3 --blind)
value_case(2 "--blind requires --autoplay" --headless --frames 3 --monkey 3 --blind)
# A recording played back drives the player alone; it is refused with either tester by name.
# (--monkey with --autoplay take turns: tests/app/monkey_autoplay_test.cmake.)
value_case(2 "--monkey excludes --replay" --monkey 3 --replay ${tmp}/none.replay)
value_case(2 "--autoplay excludes --replay" --autoplay --replay ${tmp}/none.replay)
# An advertising address without a host, and a folder, are usage errors like the other bad forms.
value_case(2 "--config-url: http://: the address has no host.*\nRun with --help" --headless --frames 3 --config-url http://)
value_case(2 "--config-url: ${tmp}/folder: is a folder, not a file" --headless --frames 3 --config-url ${tmp}/folder)
# An empty value is a usage error, never the default; so is an empty document to check.
foreach(option --config-url --prefs --house --log --record --scene)
  execute_process(COMMAND ${KEYHOUSE} --headless --frames 3 ${option} "" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${option}: an empty value")
    message(FATAL_ERROR "keyhouse ${option} \"\": exit ${rc}, expected 2 naming the empty value:\n${err}")
  endif()
endforeach()
foreach(tool config house)
  execute_process(COMMAND ${KEYHOUSE} ${tool} check "" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "an empty value")
    message(FATAL_ERROR "keyhouse ${tool} check \"\": exit ${rc}, expected 2 naming the empty value:\n${err}${out}")
  endif()
endforeach()
# A deeply nested configuration is refused with one line; the game runs on.
value_case(0 "Result :advertising configuration: objects and arrays nested deeper than 64 levels\n"
           --headless --frames 30 --scene Game --prefs ${tmp}/p.db --config-url file://${tmp}/deep.json)

# The default place being a folder: one line, settings in memory, the game runs.
set(game ${KEYHOUSE})
set(KEYHOUSE ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${tmp}/xdg ${game})
value_case(0 "${tmp}/xdg/keyhouse/prefs.db is a folder, not a file. it is left as it is and settings are kept in memory"
           --headless --frames 3)
# A window with no display fails at once and names the way out.
set(KEYHOUSE ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER ${game})
value_case(1 "--headless runs without one" --frames 5 --prefs ${tmp}/p.db)
set(KEYHOUSE ${game})

# Nothing the player owns was renamed.
file(GLOB renamed ${tmp}/*broken* ${tmp}/xdg/keyhouse/*broken* /dev/null.broken*)
if(renamed OR NOT IS_DIRECTORY ${tmp}/folder OR NOT EXISTS ${tmp}/folder/inside/keep.txt OR NOT EXISTS ${tmp}/fifo
   OR IS_DIRECTORY ${tmp}/fifo OR NOT IS_DIRECTORY ${tmp}/xdg/keyhouse/prefs.db OR NOT EXISTS /dev/null)
  message(FATAL_ERROR "something was renamed or replaced: ${renamed}")
endif()
