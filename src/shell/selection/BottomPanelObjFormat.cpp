/*
 * Reads one tab from its JSON object and remaps its two references, leaving both jobs to the codec
 * for Ref.
 */
#include "shell/selection/BottomPanelObjFormat.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

bool FieldCodec<BottomPanelObjFormat>::Read(const Json& j, BottomPanelObjFormat& out, LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, std::string("expected a tab object, found ") + j.TypeName()), false;
    // A bad member does not end the loop, so one load reports the faults of the whole tab. An
    // absent member is no error and leaves its reference as it was.
    bool ok = true;
    for (auto& [key, v] : j.Members()) {
        if (key == "bottomButton")
            ok &= FieldCodec<Ref<Button>>::Read(v, out.bottomButton, ctx);
        else if (key == "bottomObject")
            ok &= FieldCodec<Ref<SceneObject>>::Read(v, out.bottomObject, ctx);
        else
            ok = false, ctx.Error(v, "unknown tab member \"" + key + "\" (bottomButton, bottomObject)");
    }
    return ok;
}

void FieldCodec<BottomPanelObjFormat>::Remap(BottomPanelObjFormat& tab, const RemapTable& t) {
    FieldCodec<Ref<Button>>::Remap(tab.bottomButton, t);
    FieldCodec<Ref<SceneObject>>::Remap(tab.bottomObject, t);
}
