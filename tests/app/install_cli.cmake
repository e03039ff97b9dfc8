# Where keyhouse finds its files: from an unrelated working folder, installed
# under a prefix, with files missing, and pointed elsewhere by KEYHOUSE_ASSETS.
# Outside the build tree: an executable inside it also reads the source tree.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 8 id)
set(tmp ${tmp}/keyhouse_install_cli_${id})
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp}/elsewhere)

# run(<out-var> <exit code> <program> <args...>): in ${tmp}/elsewhere, with
# KEYHOUSE_ASSETS as in ${ASSETS_VAR} (unset when empty).
function(run out code program)
  if(ASSETS_VAR)
    set(env ${CMAKE_COMMAND} -E env KEYHOUSE_ASSETS=${ASSETS_VAR})
  else()
    set(env ${CMAKE_COMMAND} -E env --unset=KEYHOUSE_ASSETS)
  endif()
  execute_process(COMMAND ${env} ${program} ${ARGN} WORKING_DIRECTORY ${tmp}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "${program} ${ARGN}: exit ${rc}, expected ${code}\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

function(expect_config_read out what)
  if(NOT out MATCHES "BannerType : MAX\n" OR out MATCHES "Assets: ")
    message(FATAL_ERROR "${what}: the shipped configuration was not found:\n${out}")
  endif()
endfunction()

set(game --headless --frames 60 --scene Game --prefs ${tmp}/prefs.db)

# The build's own executable, started from a folder that has nothing to do with it.
run(out 0 ${KEYHOUSE} ${game})
expect_config_read("${out}" "build tree")

# Installed under a prefix: found under <prefix>/share/keyhouse/assets.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${tmp}/prefix
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
set(installed ${tmp}/prefix/bin/keyhouse)
set(assets ${tmp}/prefix/share/keyhouse/assets)
foreach(f config/ads.json fonts/DejaVuSans.ttf audio/main.wav)
  if(NOT EXISTS ${assets}/${f})
    message(FATAL_ERROR "not installed: ${assets}/${f}")
  endif()
endforeach()
run(out 0 ${installed} --version)
if(NOT out MATCHES "^keyhouse [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version: ${out}")
endif()
run(out 0 ${installed} ${game})
expect_config_read("${out}" "installed")

# The navigation mesh baked at build time is installed with the assets: the
# first start of the installed game reads it, so nothing is baked into the
# player's empty cache; a house of its own is baked there.
if(NOT EXISTS ${assets}/navmesh)
  message(FATAL_ERROR "the baked navigation mesh is not installed under ${assets}/navmesh")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CACHE_HOME=${tmp}/cache SDL_AUDIODRIVER=dummy ${installed} ${game}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB baked ${tmp}/cache/keyhouse/navmesh-*.bin)
if(NOT rc EQUAL 0 OR baked)
  message(FATAL_ERROR "first start of the installed game: exit ${rc}, baked into the cache: ${baked}")
endif()

# A file missing from the install: one line names it, where it was looked for
# and the variable; the game starts all the same, without advertising.
file(RENAME ${assets}/config/ads.json ${tmp}/ads.json)
run(out 0 ${installed} ${game})
string(REGEX MATCHALL "Assets: " told "${out}")
list(LENGTH told count)
if(NOT count EQUAL 1 OR NOT out MATCHES "Assets: cannot find config/ads.json in ${assets} \\(KEYHOUSE_ASSETS is not set\\); set KEYHOUSE_ASSETS ")
  message(FATAL_ERROR "missing configuration not told in one line (${count}):\n${out}")
endif()
if(NOT out MATCHES "Result :[^\n]*Couldn.t read a file:// file\n" OR out MATCHES "BannerType")
  message(FATAL_ERROR "without its configuration the game should go on without advertising:\n${out}")
endif()

# KEYHOUSE_ASSETS points the game at another assets folder, before the install's.
set(ASSETS_VAR ${SOURCE_DIR}/assets)
run(out 0 ${installed} ${game})
expect_config_read("${out}" "KEYHOUSE_ASSETS")

file(REMOVE_RECURSE ${tmp})
