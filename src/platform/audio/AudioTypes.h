#pragma once

// Every component type of platform/audio/ that content may name; called once from the program's composition.
void RegisterAudioTypes();
