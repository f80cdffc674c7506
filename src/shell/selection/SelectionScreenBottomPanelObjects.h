#pragma once
#include "platform/core/FieldCodec.h"

// What a tab of the selection screen's bottom bar shows.
enum class SelectionScreenBottomPanelObjects { Calling = 0, Camera = 1, OtherGames = 2, Chatting = 3 };

ENUM_NAMES(SelectionScreenBottomPanelObjects, {"Calling", SelectionScreenBottomPanelObjects::Calling},
           {"Camera", SelectionScreenBottomPanelObjects::Camera},
           {"OtherGames", SelectionScreenBottomPanelObjects::OtherGames},
           {"Chatting", SelectionScreenBottomPanelObjects::Chatting})
