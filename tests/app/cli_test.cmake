# Runs keyhouse with good and bad command lines and checks exit codes and output.
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

set(tmp ${CMAKE_CURRENT_BINARY_DIR}/cli_test_tmp)
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp})

expect_exit(2 --no-such-option)
if(NOT LAST_ERR MATCHES "no-such-option")
  message(FATAL_ERROR "unknown option not named in the message: ${LAST_ERR}")
endif()
expect_exit(2 --headless --frames minus-one)
expect_exit(2 --headless --frames -5)
expect_exit(2 --headless --scene NoSuchScene --prefs ${tmp}/p.db)
expect_exit(0 --help)
expect_exit(0 --headless --frames 130 --prefs ${tmp}/p.db --log ${tmp}/run.log)
file(READ ${tmp}/run.log logged)
if(NOT logged STREQUAL LAST_OUT)
  message(FATAL_ERROR "log file and standard output differ:\n${logged}\n---\n${LAST_OUT}")
endif()

# Window options are checked even when no window opens.
expect_exit(2 --headless --size 12)
expect_exit(2 --headless --size 720x)
expect_exit(2 --headless --size 10x10)
expect_exit(0 --headless --frames 2 --size 360x640 --prefs ${tmp}/p.db)
expect_exit(0 --headless --frames 2 --no-open-url --prefs ${tmp}/p.db)
