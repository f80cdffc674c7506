#pragma once

// Every component type of framework/ that content may name; called once from the program's composition.
void RegisterFrameworkTypes();
