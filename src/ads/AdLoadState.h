/*
 * Gives the stages of loading an ad and the text that AdLoadStateName finds for each.
 */
#pragma once
#include "platform/core/FieldCodec.h"

enum class AdLoadState { None = 0, Loading = 1, Loaded = 2, Failed = 3 };

ENUM_NAMES(AdLoadState, {"None", AdLoadState::None}, {"Loading", AdLoadState::Loading},
           {"Loaded", AdLoadState::Loaded}, {"Failed", AdLoadState::Failed})

const char* AdLoadStateName(AdLoadState state);
