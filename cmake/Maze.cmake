# Mazes are drawn as text (content/maze/Maze_N.txt, format in src/minigames/maze/MazeLayout.h).
# toyphone_maze checks each drawing (a tree from the start that reaches the end; anything else
# fails the build with the file and line) and writes templates/maze/Maze_N.json and
# templates/maze/Traveller_N.json into the built content, where the catalogue lists them with the
# other templates. TOYPHONE_MAZE_FILES is what the content pipeline takes as extra files.
toyphone_tool(toyphone_maze tools/maze/main.cpp tools/maze/MazeTemplateWriter.cpp
  src/minigames/maze/MazeLayout.cpp)
target_include_directories(toyphone_maze PRIVATE tools/maze)

file(GLOB TOYPHONE_MAZE_DRAWINGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/maze/Maze_*.txt)
set(TOYPHONE_MAZE_FILES "")
foreach(drawing IN LISTS TOYPHONE_MAZE_DRAWINGS)
  get_filename_component(name ${drawing} NAME_WE)
  string(REGEX REPLACE "^Maze_" "" number ${name})
  set(maze templates/maze/${name}.json)
  set(traveller templates/maze/Traveller_${number}.json)
  add_custom_command(OUTPUT ${TOYPHONE_CONTENT_OUT}/${maze} ${TOYPHONE_CONTENT_OUT}/${traveller}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:toyphone_maze> ${drawing}
            ${TOYPHONE_CONTENT_OUT}/${maze} ${TOYPHONE_CONTENT_OUT}/${traveller} ${traveller}
    DEPENDS ${drawing} toyphone_maze
    COMMENT "Building maze ${name}" VERBATIM)
  list(APPEND TOYPHONE_MAZE_FILES ${maze} ${traveller})
endforeach()
