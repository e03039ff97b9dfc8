# `keyhouse config check`: exit 0 on the shipped document, 1 on a bad one, 2 on a bad command line.
set(tmp ${CMAKE_CURRENT_BINARY_DIR}/config_check_tmp)
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp})

include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

expect_exit(0 config check ${SOURCE_DIR}/assets/config/ads.json)
if(NOT LAST_OUT STREQUAL "no problems found\n")
  message(FATAL_ERROR "good document: ${LAST_OUT}")
endif()

file(WRITE ${tmp}/typo.json "{\"BannerType\": \"Max\", \"InterType\": \"MAX\", \"RewardType\": \"MAX\", \"IsMaxOn\": true}")
expect_exit(1 config check ${tmp}/typo.json)
set(expected "unknown key: IsMaxOn\nfalls back to ADMOB: BannerType \"Max\" is not a network name\n\
switched off: InterType \"MAX\", but IsMaxON is not true, so no interstitials are shown\n\
switched off: RewardType \"MAX\", but IsMaxON is not true, so no rewarded videos are shown\n")
if(NOT LAST_OUT STREQUAL expected)
  message(FATAL_ERROR "bad document:\n${LAST_OUT}")
endif()

expect_exit(1 config check ${tmp}/none.json)
expect_exit(2 config check)
expect_exit(2 config)

# The game's own options: the configuration address and the simulator settings (the game
# scene holds the loader; the menu, where a run starts, has none).
expect_exit(0 --headless --frames 5 --scene Game --prefs ${tmp}/p.db --config-url file://${tmp}/none.json --ads-sim ${tmp}/none.json)
if(NOT LAST_OUT MATCHES "\\[SDK stand-in\\] Ad simulator: cannot read [^\n]*none.json; using the default behaviour\n")
  message(FATAL_ERROR "--ads-sim not applied:\n${LAST_OUT}")
endif()
if(NOT LAST_OUT MATCHES "Result :advertising configuration: Couldn't read a file:// file\n")
  message(FATAL_ERROR "--config-url not applied:\n${LAST_OUT}")
endif()
expect_exit(0 --headless --frames 5 --scene Game --prefs ${tmp}/p.db)
if(NOT LAST_OUT MATCHES "^BannerType : MAX\nInterstitialType : MAX\nRewardType : MAX\n")
  message(FATAL_ERROR "the shipped configuration was not loaded:\n${LAST_OUT}")
endif()

# --config-url takes what config check takes: addresses and plain paths; other
# forms are usage errors that name the accepted ones.
file(COPY ${SOURCE_DIR}/assets/config/ads.json DESTINATION ${tmp})
expect_exit(0 --headless --frames 1 --scene Game --prefs ${tmp}/p.db --config-url config_check_tmp/ads.json)
if(NOT LAST_OUT MATCHES "^BannerType : MAX\nInterstitialType : MAX\nRewardType : MAX\n")
  message(FATAL_ERROR "a plain path was not read:\n${LAST_OUT}")
endif()
expect_exit(0 config check config_check_tmp/ads.json)
foreach(bad ftp://127.0.0.1/ads.json ads-config config_check_tmp/none.json config_check_tmp http:// https:///ads.json file://)
  expect_exit(2 --headless --frames 1 --scene Game --prefs ${tmp}/p.db --config-url ${bad})
  if(NOT LAST_ERR MATCHES "--config-url: ${bad}: .*an http://, https:// or file:// address or the path of a file\nRun with --help")
    message(FATAL_ERROR "--config-url ${bad}: the message names no accepted form:\n${LAST_ERR}")
  endif()
endforeach()
