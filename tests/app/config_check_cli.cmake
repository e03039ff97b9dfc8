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

# The operator's optional keys: each present one described for a valid document,
# a bad value a finding.
file(WRITE ${tmp}/operator.json "{\"BannerType\": \"ADMOB\", \"InterType\": \"ADMOB\", \"RewardType\": \"ADMOB\", \
\"InterstitialMinSeconds\": \"90\", \"ContinueByReward\": true}")
expect_exit(0 config check ${tmp}/operator.json)
set(expected "InterstitialMinSeconds: at most one interstitial every 90 s\nContinueByReward: the game-over panel \
offers \"Watch a video to continue\" when a rewarded video is ready\nno problems found\n")
if(NOT LAST_OUT STREQUAL expected)
  message(FATAL_ERROR "operator's keys not described:\n${LAST_OUT}")
endif()
file(WRITE ${tmp}/operator_bad.json "{\"BannerType\": \"ADMOB\", \"InterType\": \"ADMOB\", \"RewardType\": \"ADMOB\", \
\"InterstitialMinSeconds\": -90}")
expect_exit(1 config check ${tmp}/operator_bad.json)
if(NOT LAST_OUT STREQUAL "bad value: InterstitialMinSeconds must be a whole number of 0 or more, is -90; the game acts as without it\n")
  message(FATAL_ERROR "a bad operator's value is no finding:\n${LAST_OUT}")
endif()

# --ads-report writes the run's advert counts at exit; the run logs exactly what it
# logs without the option.
expect_exit(0 --headless --frames 120 --scene Game --prefs ${tmp}/r1.db)
set(plain "${LAST_OUT}")
file(REMOVE ${tmp}/report.json)
expect_exit(0 --headless --frames 120 --scene Game --prefs ${tmp}/r2.db --ads-report ${tmp}/report.json)
if(NOT LAST_OUT STREQUAL plain)
  message(FATAL_ERROR "--ads-report changed what the run logs:\n${LAST_OUT}\n--- without it:\n${plain}")
endif()
file(READ ${tmp}/report.json report)
# Two seconds of the game scene ask for no advert yet: every count is 0.
string(JSON requests GET "${report}" formats INTER requests)
string(JSON dropped GET "${report}" formats INTER dropped InterstitialMinSeconds)
string(JSON networks LENGTH "${report}" networks)
string(JSON rules LENGTH "${report}" rules)
if(NOT requests EQUAL 0 OR NOT dropped EQUAL 0 OR NOT networks EQUAL 0 OR NOT rules EQUAL 0)
  message(FATAL_ERROR "unexpected report:\n${report}")
endif()
expect_exit(1 --headless --frames 1 --scene Game --prefs ${tmp}/r3.db --ads-report ${tmp}/no/such/dir/report.json)
if(NOT LAST_ERR MATCHES "cannot write the ads report")
  message(FATAL_ERROR "an unwritable report path went unreported:\n${LAST_ERR}")
endif()
