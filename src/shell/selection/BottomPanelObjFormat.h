#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

class Button;
class SceneObject;

// One tab of the selection screen: its button (whose first child is the "selected" highlight)
// and the screen it shows.
struct BottomPanelObjFormat {
    Ref<Button> bottomButton;
    Ref<SceneObject> bottomObject;
};

// { "bottomButton": { "ref": "..." }, "bottomObject": { "ref": "..." } }
template <>
struct FieldCodec<BottomPanelObjFormat> {
    static bool Read(const Json& j, BottomPanelObjFormat& out, LoadContext& ctx);
    static void Remap(BottomPanelObjFormat& tab, const RemapTable& t);
};
