/*
 * Reads a brush from a JSON object, passing each value to the codec of its own type. Keys that are
 * absent leave out as it was, so a fresh BrushData keeps its defaults.
 */
#include "coloring/BrushData.h"

#include "platform/core/Json.h"
#include "platform/render/RenderAssets.h"

bool FieldCodec<BrushData>::Read(const Json& j, BrushData& out, LoadContext& ctx) {
    if (!j.IsObject()) {
        ctx.Error(j, std::string("brush data must be an object, not ") + j.TypeName());
        return false;
    }
    // A bad field does not end the read: &= still runs the codecs of the fields after it, so one
    // load can report several mistakes. The result stays false, and out may then be partly filled.
    bool ok = true;
    for (const auto& [key, value] : j.Members()) {
        if (key == "BrushColor")
            ok &= FieldCodec<Color>::Read(value, out.BrushColor, ctx);
        else if (key == "BrushSize")
            ok &= FieldCodec<float>::Read(value, out.BrushSize, ctx);
        else if (key == "UsePattern")
            ok &= FieldCodec<bool>::Read(value, out.UsePattern, ctx);
        else if (key == "PatternTexture")
            ok &= FieldCodec<std::shared_ptr<Texture>>::Read(value, out.PatternTexture, ctx);
        else if (key == "PatternScale")
            ok &= FieldCodec<Vector2>::Read(value, out.PatternScale, ctx);
        else if (key == "UseGradient")
            ok &= FieldCodec<bool>::Read(value, out.UseGradient, ctx);
        else if (key == "GradientSize")
            ok &= FieldCodec<float>::Read(value, out.GradientSize, ctx);
        else if (key == "GradientColor")
            ok &= FieldCodec<Color>::Read(value, out.GradientColor, ctx);
        else if (key == "GradientBrushTexture")
            ok &= FieldCodec<std::shared_ptr<Texture>>::Read(value, out.GradientBrushTexture, ctx);
        else {
            // An unknown key is an error, so a misspelt name does not silently leave a default in
            // place.
            ctx.Error(value, "brush data has no field '" + key + "'");
            ok = false;
        }
    }
    return ok;
}
