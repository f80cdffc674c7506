#pragma once

// Every component type of minigames/find-the-difference/ that content may name; called once from
// the program's composition.
void RegisterFindTheDifferenceTypes();
