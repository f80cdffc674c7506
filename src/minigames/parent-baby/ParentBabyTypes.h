#pragma once

// Every component type of minigames/parent-baby/ that content may name; called once from the program's
// composition.
void RegisterParentBabyTypes();
