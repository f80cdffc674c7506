#pragma once

// Every component type of platform/media/ that content may name; called once from the program's composition.
void RegisterMediaTypes();
