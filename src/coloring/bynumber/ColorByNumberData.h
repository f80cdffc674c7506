#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Transform;

// One numbered colour of a colour-by-number picture and the areas that take it.
//
//   { "Color": "#FF5A5F", "Number": "1", "ColorAreas": [ { "ref": "Areas/A0" }, { "ref": "Areas/A3" } ] }
struct ColorByNumberData {
    ::Color Color = ::Color::White();
    std::string Number;
    std::vector<Ref<Transform>> ColorAreas;  // a marker inside each area
    int Address = 0;                         // region index of the first area (computed)
};

template <>
struct FieldCodec<ColorByNumberData> {
    static bool Read(const Json& j, ColorByNumberData& out, LoadContext& ctx);
    static void Remap(ColorByNumberData& d, const RemapTable& t);
};
