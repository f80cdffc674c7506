#pragma once

// Every component type of minigames/maze/ that content may name; called once from the program's composition.
void RegisterMazeTypes();
