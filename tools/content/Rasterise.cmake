# cmake -DRSVG=<rsvg-convert> -DIN=<file.svg> -DOUT=<file.png> -P Rasterise.cmake
# Renders an SVG at the size its root element states (width and height in px), times the
# optional data-scale="<factor>" attribute of that element (art drawn at a multiple of its size).
# rsvg-convert is run with an argument list, not through a shell.
file(READ "${IN}" svg LIMIT 65536)
string(REGEX MATCH "<svg[^>]*>" root "${svg}")
if(NOT root)
  message(FATAL_ERROR "${IN}: no <svg> element")
endif()
foreach(attr width height)
  string(REGEX MATCH "[ \t\r\n]${attr}=\"([0-9.]+)(px)?\"" found "${root}")
  if(NOT found)
    message(FATAL_ERROR "${IN}: the <svg> element needs ${attr}=\"N\" in pixels (the size it is shown at)")
  endif()
endforeach()
set(zoom 1)
string(REGEX MATCH "data-scale=\"([^\"]*)\"" found "${root}")
if(found)
  set(zoom "${CMAKE_MATCH_1}")
  if(NOT zoom MATCHES "^[0-9]*\\.?[0-9]+$" OR zoom EQUAL 0)
    message(FATAL_ERROR "${IN}: data-scale=\"${zoom}\" is not a positive number")
  endif()
endif()
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(
  COMMAND "${RSVG}" --zoom "${zoom}" --format png --output "${OUT}.part" "${IN}"
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}.part")
  message(FATAL_ERROR "${IN}: rsvg-convert failed: ${err}${out}")
endif()
file(RENAME "${OUT}.part" "${OUT}")
