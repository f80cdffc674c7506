#pragma once
#include "Game.h"
#include "platform/app/Engine.h"

// A fresh engine and game between benchmark runs, with every type content may name registered.
inline void ResetBenchWorld() {
    RegisterEngineTypes();
    RegisterGameTypes();
    ResetEngine();
    ResetGameState();
}
