/*
 * Reads one cabin of the wheel from its JSON object and remaps the two references it holds.
 */
#include "minigames/parent-baby/ParentChild.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Json.h"

bool FieldCodec<ParentChild>::Read(const Json& j, ParentChild& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, "expected a cabin {\"parentTransform\", \"childContainer\"}"), false;
    // Both keys are optional: a missing one leaves its reference untouched. Collecting the result
    // instead of returning early lets childContainer be read even after parentTransform failed.
    bool ok = true;
    if (const Json* p = j.Find("parentTransform"))
        ok &= FieldCodec<Ref<Transform>>::Read(*p, out.parentTransform, ctx);
    if (const Json* c = j.Find("childContainer"))
        ok &= FieldCodec<Ref<Container>>::Read(*c, out.childContainer, ctx);
    return ok;
}

void FieldCodec<ParentChild>::Remap(ParentChild& p, const RemapTable& t) {
    FieldCodec<Ref<Transform>>::Remap(p.parentTransform, t);
    FieldCodec<Ref<Container>>::Remap(p.childContainer, t);
}
