#pragma once

// Every component type of coloring/ that content may name; called once from the program's composition.
void RegisterColoringTypes();
