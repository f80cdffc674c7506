/*
 * Loads one hand tutorial step from JSON and later remaps its two transform references. Read fills
 * the step member by member and reports problems through the load context, while Remap leaves the
 * type and the duration alone, as they refer to no object.
 */
#include "shell/tutorials/HandAnimation.h"

#include "platform/core/Transform.h"

bool FieldCodec<HandAnimation>::Read(const Json& j, HandAnimation& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected a hand animation object, found ") + j.TypeName()), false;
    // Each result is folded in with &=, which still evaluates its right side, so a bad member does
    // not keep the later ones from being read. Members absent from the JSON keep the value already
    // in out.
    bool ok = true;
    for (auto& [key, v] : j.Members()) {
        if (key == "handTutorialType")
            ok &= FieldCodec<HandTutorialType>::Read(v, out.handTutorialType, ctx);
        else if (key == "fromPositionTransform")
            ok &= FieldCodec<Ref<Transform>>::Read(v, out.fromPositionTransform, ctx);
        else if (key == "toPositionTransform")
            ok &= FieldCodec<Ref<Transform>>::Read(v, out.toPositionTransform, ctx);
        else if (key == "duration")
            ok &= FieldCodec<float>::Read(v, out.duration, ctx);
        else
            ok = false,
            ctx.Error(v, "unknown hand animation member \"" + key +
                             "\" (handTutorialType, fromPositionTransform, toPositionTransform, duration)");
    }
    return ok;
}

void FieldCodec<HandAnimation>::Remap(HandAnimation& a, const RemapTable& t) {
    FieldCodec<Ref<Transform>>::Remap(a.fromPositionTransform, t);
    FieldCodec<Ref<Transform>>::Remap(a.toPositionTransform, t);
}
