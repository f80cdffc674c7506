#pragma once

// Every component type of minigames/shadow-match/ that content may name; called once from the program's
// composition.
void RegisterShadowMatchTypes();
