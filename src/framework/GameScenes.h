#pragma once
#include "platform/core/FieldCodec.h"

// Scene indices of the application's scene list; 0 is the start-up scene, loaded first and
// never switched to.
enum class GameScenes {
    SelectionScene = 1,
    GameScene = 2,
    HomeScene = 5,
    SubSelectionScene = 6,
    MoreAppsScene = 8
};

ENUM_NAMES(GameScenes, {"SelectionScene", GameScenes::SelectionScene}, {"GameScene", GameScenes::GameScene},
           {"HomeScene", GameScenes::HomeScene}, {"SubSelectionScene", GameScenes::SubSelectionScene},
           {"MoreAppsScene", GameScenes::MoreAppsScene})
