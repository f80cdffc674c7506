#pragma once

// Every component type of autoplay/ that content may name; called once from the program's composition.
void RegisterAutoplayTypes();
