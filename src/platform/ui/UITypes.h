#pragma once

// Every component type of platform/ui/ that content may name; called once from the program's composition.
void RegisterUITypes();
