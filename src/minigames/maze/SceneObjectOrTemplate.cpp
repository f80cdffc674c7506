/*
 * Reads a JSON value as either a scene reference or a template, and later turns it into an object.
 */
#include "minigames/maze/SceneObjectOrTemplate.h"

#include "platform/core/SceneObject.h"

SceneObject* SceneObjectOrTemplate::Resolve(Transform* parent) const {
    // A template goes first if both are set. Each call makes another copy, while a reference gives
    // the same object.
    if (templ) return Instantiate(*templ.Get(), parent);
    return object.Get();
}

bool FieldCodec<SceneObjectOrTemplate>::Read(const Json& j, SceneObjectOrTemplate& out, LoadContext& ctx) {
    // Cleared first, so nothing from an earlier read stays beside the new value; null then reads
    // as unset.
    out = {};
    if (j.IsNull()) return true;
    if (j.IsObject() && j.Has("template"))
        return FieldCodec<TemplateRef>::Read(j["template"], out.templ, ctx);
    // Has to come before the plain string case, which would take a .json path for an object's
    // path.
    if (j.IsString() && j.AsString().ends_with(".json"))
        return FieldCodec<TemplateRef>::Read(j, out.templ, ctx);
    if (j.IsString() || (j.IsObject() && j.Has("ref")))
        return FieldCodec<Ref<SceneObject>>::Read(j, out.object, ctx);
    ctx.Error(j, "expected { \"ref\": \"Path\" } or { \"template\": \"templates/....json\" }");
    return false;
}
