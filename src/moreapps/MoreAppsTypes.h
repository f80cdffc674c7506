#pragma once

// Every component type of moreapps/ that content may name; called once from the program's composition.
void RegisterMoreAppsTypes();
