/*
 * Reads a hiding place from JSON and remaps the reference inside it.
 */
#include "minigames/hide-and-seek/CharacterComponents.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Json.h"

bool FieldCodec<CharacterComponents>::Read(const Json& j, CharacterComponents& out, LoadContext& ctx) {
    if (!j.IsObject()) return ctx.Error(j, "expected a hiding place {\"posTransform\", \"scale\"}"), false;
    // Both keys are optional and a missing one keeps the value already in out. A bad position does
    // not stop the scale from being read, so both can report errors.
    bool ok = true;
    if (const Json* p = j.Find("posTransform"))
        ok &= FieldCodec<Ref<Transform>>::Read(*p, out.posTransform, ctx);
    if (const Json* s = j.Find("scale")) ok &= FieldCodec<Vector2>::Read(*s, out.scale, ctx);
    return ok;
}

void FieldCodec<CharacterComponents>::Remap(CharacterComponents& c, const RemapTable& t) {
    FieldCodec<Ref<Transform>>::Remap(c.posTransform, t);
}
