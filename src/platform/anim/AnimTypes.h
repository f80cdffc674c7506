#pragma once

// Every component type of platform/anim/ that content may name; called once from the program's composition.
void RegisterAnimTypes();
