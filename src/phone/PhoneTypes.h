#pragma once

// Every component type of phone/ that content may name; called once from the program's composition.
void RegisterPhoneTypes();
