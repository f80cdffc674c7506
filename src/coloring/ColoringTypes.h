#pragma once

// Every component type of coloring/ that content may name; called once from the program's composition.
void RegisterColoringTypes();

// Clears the colouring aids' first-instance statics (tap colouring, the crayon cursor).
void ResetColoringStatics();
