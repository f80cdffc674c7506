#pragma once

// Every component type of shell/ that content may name; called once from the program's composition.
void RegisterShellTypes();
