# expect_exit(<code> <keyhouse arguments...>): runs keyhouse and fails the script
# unless it exits with <code>; leaves its output in LAST_OUT and LAST_ERR.
function(expect_exit code)
  execute_process(COMMAND ${KEYHOUSE} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "keyhouse ${ARGN}: exit ${rc}, expected ${code}\n${out}\n${err}")
  endif()
  set(LAST_OUT "${out}" PARENT_SCOPE)
  set(LAST_ERR "${err}" PARENT_SCOPE)
endfunction()
