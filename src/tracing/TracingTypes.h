#pragma once

// Every component type of tracing/ that content may name; called once from the program's composition.
void RegisterTracingTypes();
