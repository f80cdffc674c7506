#pragma once
#include "platform/core/FieldCodec.h"

// Which way the in-scene overlay goes between two mini-games.
enum class TransitionType { In = 0, Out = 1 };

ENUM_NAMES(TransitionType, {"In", TransitionType::In}, {"Out", TransitionType::Out})
