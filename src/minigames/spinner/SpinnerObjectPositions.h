#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

// Two local positions of one thing: where it plays and where it waits or goes.
struct SpinnerObjectPositions {
    Vector2 initialPosition{0, 0};
    Vector2 fianlPosition{0, 0};
};

// In content: { "initialPosition": [0, 1], "fianlPosition": [0, 9] }
template <>
struct FieldCodec<SpinnerObjectPositions> {
    static bool Read(const Json& j, SpinnerObjectPositions& out, LoadContext& ctx);
};
