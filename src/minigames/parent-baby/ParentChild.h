#pragma once
#include "interaction/Container.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// One cabin of the wheel: where its parent animal sits and the drop target for the baby.
struct ParentChild {
    Ref<Transform> parentTransform;
    Ref<Container> childContainer;
};

// In content: { "parentTransform": { "ref": "Wheel/Rim/Cabin0/Seat" },
//               "childContainer": { "ref": "Wheel/Rim/Cabin0" } }
template <>
struct FieldCodec<ParentChild> {
    static bool Read(const Json& j, ParentChild& out, LoadContext& ctx);
    static void Remap(ParentChild& p, const RemapTable& t);
};
