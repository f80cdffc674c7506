#pragma once

// Every component type of interaction/ that content may name; called once from the program's composition.
void RegisterInteractionTypes();
