#pragma once

// Every component type of platform/physics/ that content may name; called once from the program's
// composition.
void RegisterPhysicsTypes();
