# The traceable figures are drawn by hand in content/tracing/figures.txt (format in
# src/tracing/FigureSheet.h). toyphone_tracing checks every figure (pieces that join, none of
# zero length, all inside the picture; anything else fails the build with the file and line) and
# writes each one's mini-game template, coloured picture and spoken name into the built content.
# TOYPHONE_TRACING_FILES is what the content pipeline takes as extra files.
toyphone_tool(toyphone_tracing tools/tracing/main.cpp src/tracing/FigureSheet.cpp tools/common/Process.cpp)
target_include_directories(toyphone_tracing PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(toyphone_tracing PRIVATE Threads::Threads)

set(TOYPHONE_FIGURES ${CMAKE_SOURCE_DIR}/content/tracing/figures.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOYPHONE_FIGURES})
file(STRINGS ${TOYPHONE_FIGURES} figure_lines REGEX "^figure[ \t]+[A-Za-z0-9_]+")
set(TOYPHONE_TRACING_FILES "")
foreach(line IN LISTS figure_lines)
  string(REGEX REPLACE "^figure[ \t]+([A-Za-z0-9_]+).*" "\\1" id "${line}")
  list(APPEND TOYPHONE_TRACING_FILES templates/tracing/Trace_${id}.json art/tracing/${id}.png
       audio/tracing/say_${id}.wav)
endforeach()
set(tracing_outputs "")
foreach(rel IN LISTS TOYPHONE_TRACING_FILES)
  list(APPEND tracing_outputs ${TOYPHONE_CONTENT_OUT}/${rel})
endforeach()
find_program(TOYPHONE_ESPEAK espeak-ng REQUIRED)
add_custom_command(OUTPUT ${tracing_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/content-work/tracing
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:toyphone_tracing> ${TOYPHONE_FIGURES} ${TOYPHONE_CONTENT_OUT}
          ${CMAKE_BINARY_DIR}/content-work/tracing ${TOYPHONE_RSVG} $<TARGET_FILE:toyphone_synth> ${TOYPHONE_ESPEAK}
  DEPENDS ${TOYPHONE_FIGURES} toyphone_tracing toyphone_synth
  COMMENT "Building the traceable figures" VERBATIM)
