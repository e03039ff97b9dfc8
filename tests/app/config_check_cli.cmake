# `keyhouse config check`: exit 0 on the shipped document, 1 on a bad one, 2 on a bad command line.
set(tmp ${CMAKE_CURRENT_BINARY_DIR}/config_check_tmp)
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp})

function(expect_check code)
  execute_process(COMMAND ${KEYHOUSE} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "keyhouse ${ARGN}: exit ${rc}, expected ${code}\n${out}\n${err}")
  endif()
  set(LAST_OUT "${out}" PARENT_SCOPE)
endfunction()

expect_check(0 config check ${SOURCE_DIR}/assets/config/ads.json)
if(NOT LAST_OUT STREQUAL "no problems found\n")
  message(FATAL_ERROR "good document: ${LAST_OUT}")
endif()

file(WRITE ${tmp}/typo.json "{\"BannerType\": \"Max\", \"InterType\": \"MAX\", \"RewardType\": \"MAX\", \"IsMaxOn\": true}")
expect_check(1 config check ${tmp}/typo.json)
set(expected "unknown key: IsMaxOn\nfalls back to ADMOB: BannerType \"Max\" is not a network name\n")
if(NOT LAST_OUT STREQUAL expected)
  message(FATAL_ERROR "bad document:\n${LAST_OUT}")
endif()

expect_check(1 config check ${tmp}/none.json)
expect_check(2 config check)
expect_check(2 config)
