#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

// The two bathroom objects the child carries about.
enum class BathRoomObjects { Soap = 0, Towel = 1 };
ENUM_NAMES(BathRoomObjects, {"Soap", BathRoomObjects::Soap}, {"Towel", BathRoomObjects::Towel})

// Where a bathroom object rests, as local positions: while it is in use, and out of play.
struct ObjectPositions {
    Vector2 initialPosition{0, 0};
    Vector2 finalPosition{0, 0};
};

// In content: { "initialPosition": [2.2, -3.4], "finalPosition": [6, -3.4] }
template <>
struct FieldCodec<ObjectPositions> {
    static bool Read(const Json& j, ObjectPositions& out, LoadContext& ctx);
};
