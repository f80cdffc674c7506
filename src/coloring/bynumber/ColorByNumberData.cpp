/*
 * Reads one numbered colour from JSON and remaps its marker references. Keys are optional, and an
 * absent one leaves the field as it was.
 */
#include "coloring/bynumber/ColorByNumberData.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Transform.h"

bool FieldCodec<ColorByNumberData>::Read(const Json& j, ColorByNumberData& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected { \"Color\", \"Number\", \"ColorAreas\" }, found ") +
                                j.TypeName()),
               false;
    // Results are combined without stopping early, so one bad key does not keep the later ones
    // from being read.
    bool ok = true;
    if (j.Has("Color")) ok &= FieldCodec<::Color>::Read(j["Color"], out.Color, ctx);
    if (j.Has("Number")) ok &= FieldCodec<std::string>::Read(j["Number"], out.Number, ctx);
    if (j.Has("ColorAreas"))
        ok &= FieldCodec<std::vector<Ref<Transform>>>::Read(j["ColorAreas"], out.ColorAreas, ctx);
    if (j.Has("Address")) ok &= FieldCodec<int>::Read(j["Address"], out.Address, ctx);
    return ok;
}

void FieldCodec<ColorByNumberData>::Remap(ColorByNumberData& d, const RemapTable& t) {
    // Only ColorAreas holds object references, so the other fields need no remapping.
    FieldCodec<std::vector<Ref<Transform>>>::Remap(d.ColorAreas, t);
}
