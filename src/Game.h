#pragma once

// The game put together on the engine: the component types of every game folder, and the state
// a run keeps in statics (flags, the chosen category, the selection screen's scroll position).
void RegisterGameTypes();  // once per process; later calls do nothing
void ResetGameState();     // a new run, as at start-up
