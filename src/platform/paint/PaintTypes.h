#pragma once

// Every component type of platform/paint/ that content may name; called once from the program's composition.
void RegisterPaintTypes();
