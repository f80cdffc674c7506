#pragma once

// Every component type of ads/ that content may name; called once from the program's composition.
void RegisterAdsTypes();
