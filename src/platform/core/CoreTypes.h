#pragma once

// Every component type of platform/core/ that content may name; called once from the program's composition.
void RegisterCoreTypes();
