#pragma once

// Every component type of minigames/hide-and-seek/ that content may name; called once from the
// program's composition.
void RegisterHideAndSeekTypes();
