# The test suite under node (ctest --preset web). What cannot run there is
# listed here with the reason, and in the README; everything else runs.

# Test files left out whole: name below tests/, then why.
set(KEYHOUSE_WEB_TEST_FILES_OFF
  "engine/platform/http_get_test.cpp|serves its answers from an HTTP server inside the test (cpp-httplib: sockets and threads)"
  "ads/remote_config/config_check_test.cpp|serves its answers from an HTTP server inside the test (cpp-httplib)"
  "ads/remote_config/remote_controller_test.cpp|serves its answers from an HTTP server inside the test (cpp-httplib)"
  "scenes/first_frame_config_test.cpp|serves its answers from an HTTP server inside the test (cpp-httplib)"
  "scenes/skip_test.cpp|serves its answers from an HTTP server inside the test (cpp-httplib)"
)
# Single cases left out (gtest patterns), then why.
set(KEYHOUSE_WEB_TEST_CASES_OFF
  "PrefsTest.ValueSurvivesAProcessKilledRightAfterTheSetReturns|kills a child process (fork)"
  "PreferenceStore.a_lock_let_go_within_the_wait_is_waited_for|a second thread lets go of the lock"
  "PreferenceStore.each_path_and_state_is_read_kept_and_reported_as_it_should|reads some stores as another user in a child process (fork)"
)

# Options of every test program: the real file system, the environment, a
# stack for the deep scene tests, exit when main returns.
set(KEYHOUSE_WEB_TEST_LINK
  -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=4194304 -sENVIRONMENT=node
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_env.js")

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
