#pragma once

// Every component type of platform/render/ that content may name; called once from the program's composition.
void RegisterRenderTypes();
