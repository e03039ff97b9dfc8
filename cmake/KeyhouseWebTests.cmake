# The test suite under node (ctest --preset web). What cannot run there is
# listed here with the reason, and in the README; everything else runs.

# Test files left out whole: name below tests/, then why.
set(KEYHOUSE_WEB_TEST_FILES_OFF)
# Single cases left out (gtest patterns), then why.
set(KEYHOUSE_WEB_TEST_CASES_OFF
  "PrefsTest.ValueSurvivesAProcessKilledRightAfterTheSetReturns|kills a child process (fork)"
  "PreferenceStore.ALockLetGoWithinTheWaitIsWaitedFor|a second thread lets go of the lock"
  "PreferenceStore.EachPathAndStateIsReadKeptAndReportedAsItShould|reads some stores as another user in a child process (fork)"
  "GlLibraryTest.EveryFunctionIsTakenFromTheDriverOrTheFirstMissingOneIsNamed|the web build links WebGL into the program: there is no driver to take GL functions from"
  "GlLibraryTest.AFailedLoadDropsTheFunctionsOfTheContextBefore|the web build links WebGL into the program: there is no driver to take GL functions from"
  "AudioTest.TheDummyDeviceOpensAndMixesWhatASourcePlays|SDL's dummy audio driver mixes on a thread of its own and the test programs have no threads (the other sound tests run there on the silent path, which tracks sources the same way)"
  "AudioTest.EveryShippedClipDecodesToItsLengthAndIsNotSilent|decodes through the mixer of an open device, and the dummy driver needs a thread (the browser test checks that the page loads every clip)"
  "InputRecordingDeathTest.AWriteThatFailsMidRunIsReportedAtTheEnd|runs the recorder in a child process under a file size limit (no child processes under node)"
  "StopSignalsDeathTest.AStopDuringALongStepEndsTheProcessWithTheSignalsCode|a stop signal ends the process, tried in a child process (no child processes under node)"
  "StopSignalsDeathTest.AStopTheHostLoopTakesUpLeavesTheTeardownItsTime|a stop signal ends the process, tried in a child process (no child processes under node)"
  "ApplicationTest.AHandlerThatCannotStartOrFailsIsLoggedAsNotOpened|puts stand-ins for xdg-open, the desktop's handler, on the PATH: a browser page opens a link as a tab of its own (the browser test opens the privacy links)"
  "EnemyVoiceTest.AHuntOnARealSoundDeviceIsNotSilentWithTheMusicAndThePlayerMuted|SDL's disk audio driver mixes on a thread of its own and the test programs have no threads"
  # The HTTP cases run against servers outside the wasm (web/node_http.js), each
  # answer with the outcome a browser gives; these two need a blocking download.
  "HttpFetchNow.AToolCanFetchWithoutAFrameLoop|a blocking download (curl_easy_perform) cannot run in a browser page"
  "ConfigCheck.ADocumentIsReadFromAnHttpAddressToo|the check downloads with a blocking call, which a browser page cannot make"
)

# Options of every test program: the real file system, the environment, a
# stack for the deep scene tests, exit when main returns.
set(KEYHOUSE_WEB_TEST_LINK
  -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=4194304 -sENVIRONMENT=node
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_env.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_http.js")
# Test programs are linked again when these change.
set(KEYHOUSE_WEB_TEST_PRE_JS ${PROJECT_SOURCE_DIR}/web/node_env.js ${PROJECT_SOURCE_DIR}/web/node_http.js)

# Compiled into every test program: node's process id for getpid().
set(KEYHOUSE_WEB_TEST_SOURCES ${PROJECT_SOURCE_DIR}/web/node_process_id.cpp)

# keyhouse_web_test_sources(<sources var> <filter var>)
function(keyhouse_web_test_sources sources_var filter_var)
  set(kept)
  foreach(src ${${sources_var}})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${src})
    set(left_out FALSE)
    foreach(entry ${KEYHOUSE_WEB_TEST_FILES_OFF})
      string(REGEX REPLACE "\\|.*" "" name "${entry}")
      if(rel STREQUAL name)
        set(left_out TRUE)
      endif()
    endforeach()
    if(NOT left_out)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(patterns)
  foreach(entry ${KEYHOUSE_WEB_TEST_CASES_OFF})
    string(REGEX REPLACE "\\|.*" "" name "${entry}")
    list(APPEND patterns ${name})
  endforeach()
  list(JOIN patterns ":" joined)
  set(${sources_var} ${kept} PARENT_SCOPE)
  set(${filter_var} TEST_FILTER "-${joined}" PARENT_SCOPE)
endfunction()

# Tests that cannot run under node are still registered, as disabled tests, so
# `ctest --preset web` lists each of them ("Not Run (Disabled)") instead of
# leaving it out unseen. Each folder or test below, then why.
set(KEYHOUSE_WEB_TEST_FOLDERS_NOT_RUN
  "app|runs the keyhouse program as a process (the web build's program is a page)"
  "kill_loop|kills the game's processes at random moments (no processes under node)"
)
set(KEYHOUSE_WEB_TESTS_NOT_RUN
  "window_smoke|needs an X display (the browser test, web_browser, draws the window in chromium)"
  "house_window|needs an X display (the browser test, web_browser, draws the house in chromium)"
)

function(keyhouse_web_not_run name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "not run under node: ${reason}")
  set_tests_properties(${name} PROPERTIES DISABLED TRUE LABELS "not-under-node")
endfunction()

# (A reason must not hold a semicolon: CMake would cut the entry there.)
function(keyhouse_web_register_not_run)
  foreach(entry ${KEYHOUSE_WEB_TEST_CASES_OFF} ${KEYHOUSE_WEB_TESTS_NOT_RUN})
    string(REGEX REPLACE "\\|.*" "" name "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" reason "${entry}")
    keyhouse_web_not_run(${name} "${reason}")
  endforeach()
  # The tests of a folder left out, by the names its CMakeLists gives them.
  foreach(entry ${KEYHOUSE_WEB_TEST_FOLDERS_NOT_RUN})
    string(REGEX REPLACE "\\|.*" "" folder "${entry}")
    string(REGEX REPLACE "^[^|]*\\|" "" reason "${entry}")
    set(lists ${PROJECT_SOURCE_DIR}/tests/${folder}/CMakeLists.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists})
    file(STRINGS ${lists} lines REGEX "add_test\\(NAME [A-Za-z0-9_]+")
    foreach(line ${lines})
      string(REGEX REPLACE ".*add_test\\(NAME ([A-Za-z0-9_]+).*" "\\1" name "${line}")
      keyhouse_web_not_run(${name} "${reason}")
    endforeach()
  endforeach()
endfunction()
