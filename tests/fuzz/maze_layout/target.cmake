fuzz_target(maze_layout SOURCES src/minigames/maze/MazeLayout.cpp SEEDS content/maze)
