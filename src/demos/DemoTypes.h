#pragma once

// Every component type of demos/ that content may name; called once from the program's composition.
void RegisterDemoTypes();
