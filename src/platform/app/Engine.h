#pragma once

// The engine put together: the component types content may name (with the asset loaders,
// animation properties and content checks that go with them), and the state its modules keep.
void RegisterEngineTypes();  // once per process; later calls do nothing
// A fresh world: every scene, routine and timer gone, and every module back to its first state.
void ResetEngine();
// After a scene change: the pictures and sounds only the scene before used, and the memory they
// took, go back.
void ReleaseUnusedAssets();
