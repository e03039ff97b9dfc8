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

# expect_every_level_passed(): fails the script unless LAST_OUT holds the
# automatic player's pass line for each of the shipped house's six levels and
# its line for the end panel.
function(expect_every_level_passed)
  foreach(level RANGE 0 5)
    if(NOT LAST_OUT MATCHES "autoplay: level ${level} passed in [0-9]+\\.[0-9] s of [0-9]+ s")
      message(FATAL_ERROR "no pass line for level ${level}:\n${LAST_OUT}")
    endif()
  endforeach()
  if(NOT LAST_OUT MATCHES "autoplay: escaped")
    message(FATAL_ERROR "the end panel was not reached:\n${LAST_OUT}")
  endif()
endfunction()
