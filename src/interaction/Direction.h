/*
 * Defines four directions and ties each one to a text name.
 */
#pragma once
#include "platform/core/FieldCodec.h"

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
ENUM_NAMES(Direction, {"Up", Direction::Up}, {"Down", Direction::Down}, {"Left", Direction::Left},
           {"Right", Direction::Right})
