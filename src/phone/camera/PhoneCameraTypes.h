#pragma once

// Every component type of phone/camera/ that content may name; called once from the game's composition.
void RegisterPhoneCameraTypes();
