# The test suite under node (ctest --preset web). What cannot run there is
# listed here with the reason, and in the README; everything else runs.

# Test files left out whole: name below tests/, then why.
set(KEYHOUSE_WEB_TEST_FILES_OFF)
# Single cases left out (gtest patterns), then why.
set(KEYHOUSE_WEB_TEST_CASES_OFF
  "PrefsTest.ValueSurvivesAProcessKilledRightAfterTheSetReturns|kills a child process (fork)"
  "PreferenceStore.a_lock_let_go_within_the_wait_is_waited_for|a second thread lets go of the lock"
  "PreferenceStore.each_path_and_state_is_read_kept_and_reported_as_it_should|reads some stores as another user in a child process (fork)"
  # The HTTP cases run against servers outside the wasm (web/node_http.js); these
  # few ask what only libcurl tells apart.
  "HttpFetchNow.a_tool_can_fetch_without_a_frame_loop|a blocking download (curl_easy_perform) cannot run in a browser page"
  "ConfigCheck.a_document_is_read_from_an_http_address_too|the check downloads with a blocking call, which a browser page cannot make"
  "*RemoteControllerAnswer.*/a_reset_in_the_middle_of_the_body|a browser reports a reset body as cut short, without libcurl's reason"
  "*RemoteControllerAnswer.*/a_redirect_loop|a browser follows 20 redirects (libcurl here 5), then reports a failed connection"
  "*RemoteControllerAnswer.*/a_redirect_to_a_file|a browser reports a redirect it will not follow as a failed connection"
  "*RemoteControllerAnswer.*/an_encoding_that_cannot_be_undone|a browser passes an encoding it does not know through as it is"
)

# Options of every test program: the real file system, the environment, a
# stack for the deep scene tests, exit when main returns.
set(KEYHOUSE_WEB_TEST_LINK
  -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=4194304 -sENVIRONMENT=node
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_env.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_http.js")
# Test programs are linked again when these change.
set(KEYHOUSE_WEB_TEST_PRE_JS ${PROJECT_SOURCE_DIR}/web/node_env.js ${PROJECT_SOURCE_DIR}/web/node_http.js)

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
