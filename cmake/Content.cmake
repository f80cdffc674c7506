# The content pipeline: content/ is the source, build/content is what the program reads.
# SVG art becomes PNG sprites and packed atlases, sound recipes become WAV clips, documents are
# copied, and catalogue.json lists every built asset (rules: tools/content/ContentPipeline.cmake).
# Everything is made inside the build tree, so build/ and build-asan/ each have their own.

# Host tools. They share the engine's JSON and PNG code but nothing else of it, so an engine
# change does not re-render every asset.
add_library(toyphone_tool_core STATIC
  src/platform/core/Json.cpp src/platform/core/Image.cpp src/platform/core/Log.cpp)
target_include_directories(toyphone_tool_core PUBLIC src)
target_include_directories(toyphone_tool_core SYSTEM PUBLIC /usr/include/stb)

function(toyphone_tool name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE toyphone_tool_core)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()
toyphone_tool(toyphone_synth tools/synth/main.cpp tools/synth/SoundRecipe.cpp tools/synth/Synthesiser.cpp
  tools/synth/WavFile.cpp tools/common/Process.cpp)
toyphone_tool(toyphone_atlas tools/atlas/main.cpp tools/atlas/AtlasPacker.cpp)
toyphone_tool(toyphone_catalogue tools/catalogue/main.cpp tools/catalogue/Catalogue.cpp tools/synth/WavFile.cpp)
toyphone_tool(toyphone_outlines tools/outlines/main.cpp tools/outlines/OutlineCheck.cpp)

include(${CMAKE_SOURCE_DIR}/tools/content/ContentPipeline.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/Maze.cmake)
find_program(TOYPHONE_RSVG rsvg-convert REQUIRED)
include(${CMAKE_SOURCE_DIR}/cmake/Tracing.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/SplashVideo.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/CameraFixture.cmake)
toyphone_content(content
  SOURCE ${CMAKE_SOURCE_DIR}/content
  OUTPUT ${TOYPHONE_CONTENT_OUT}
  WORK ${CMAKE_BINARY_DIR}/content-work
  SYNTH toyphone_synth ATLAS toyphone_atlas CATALOGUE toyphone_catalogue OUTLINES toyphone_outlines
  EXTRA_FILES ${TOYPHONE_MAZE_FILES} ${TOYPHONE_SPLASH_VIDEO} ${TOYPHONE_TRACING_FILES})
