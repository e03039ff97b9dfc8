# The interface font as the page packs it: only the glyphs the game bakes
# (engine/ui/font_glyph_ranges.inc), cut from the same font file the desktop
# loads, so that the text reads the same for a twentieth of the download.
# Sets keyhouse_web_font to the cut file.

set(keyhouse_font_ranges ${PROJECT_SOURCE_DIR}/engine/ui/font_glyph_ranges.inc)
file(READ ${keyhouse_font_ranges} ranges_text)
string(REGEX REPLACE "//[^\n]*" "" ranges_text "${ranges_text}")
string(REGEX MATCHALL "0[xX][0-9A-Fa-f]+" bounds "${ranges_text}")
list(LENGTH bounds bound_count)
math(EXPR odd "${bound_count} % 2")
if(bound_count EQUAL 0 OR odd)
  message(FATAL_ERROR "${keyhouse_font_ranges}: expected first, last pairs of code points, found ${bound_count} numbers")
endif()
set(unicodes)
math(EXPR last_pair "${bound_count} / 2 - 1")
foreach(i RANGE ${last_pair})
  math(EXPR a "${i} * 2")
  math(EXPR b "${i} * 2 + 1")
  list(GET bounds ${a} first)
  list(GET bounds ${b} last)
  string(SUBSTRING ${first} 2 -1 first)
  string(SUBSTRING ${last} 2 -1 last)
  list(APPEND unicodes "U+${first}-${last}")
endforeach()
string(JOIN "," unicodes ${unicodes})
set(KEYHOUSE_WEB_FONT_UNICODES ${unicodes} CACHE INTERNAL "")

find_program(KEYHOUSE_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT KEYHOUSE_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install fonttools (scripts/bootstrap-web does)")
endif()
# The check below runs on the Python that carries fontTools: pyftsubset's own.
file(STRINGS ${KEYHOUSE_PYFTSUBSET} shebang LIMIT_COUNT 1)
string(REGEX REPLACE "^#! *([^ ]+).*" "\\1" keyhouse_font_python "${shebang}")

get_filename_component(font_name ${KEYHOUSE_UI_FONT} NAME)
set(keyhouse_web_font ${PROJECT_BINARY_DIR}/web/fonts/${font_name})
add_custom_command(OUTPUT ${keyhouse_web_font}
  COMMAND ${KEYHOUSE_PYFTSUBSET} ${KEYHOUSE_UI_FONT} --unicodes=${unicodes} --output-file=${keyhouse_web_font}
  DEPENDS ${KEYHOUSE_UI_FONT} ${keyhouse_font_ranges}
  COMMENT "Web page: ${font_name} cut to the glyphs the game bakes")
add_custom_target(web_font DEPENDS ${keyhouse_web_font})

# The cut font against the whole one: the same glyphs, outlines and metrics
# for every code point the game bakes, and nothing missing that the whole
# font has.
add_test(NAME web_font_glyphs
  COMMAND ${keyhouse_font_python} ${CMAKE_CURRENT_SOURCE_DIR}/font_subset_check.py
    ${KEYHOUSE_UI_FONT} ${keyhouse_web_font} ${unicodes})
