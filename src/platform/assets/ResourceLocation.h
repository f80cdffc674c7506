#pragma once
#include <string>
#include <vector>

#include "platform/assets/AssetType.h"

// Where one asset is: its identifier text ("Assets/GamePrefabs/Maze_1.prefab"), its kind, its
// labels, and the built file under the content folder that holds it.
struct ResourceLocation {
    std::string location;
    AssetType type = AssetType::Unknown;
    std::vector<std::string> labels;
    std::string file;
};
