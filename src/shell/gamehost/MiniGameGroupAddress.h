#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

// The asset names one position of a sequence may play, one of them drawn at random.
struct MiniGameGroupAddress {
    std::vector<std::string> miniGamesGroup;
};

// { "miniGamesGroup": ["/Maze_1.prefab", "/Maze_2.prefab"] }
template <>
struct FieldCodec<MiniGameGroupAddress> {
    static bool Read(const Json& j, MiniGameGroupAddress& out, LoadContext& ctx);
};
