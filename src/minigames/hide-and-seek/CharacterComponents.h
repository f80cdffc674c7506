#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// One hiding place of the animal: where it stands and its x and y scale there (smaller far
// away, bigger close by).
struct CharacterComponents {
    Ref<Transform> posTransform;
    Vector2 scale{1, 1};
};

// In content: { "posTransform": { "ref": "Places/Bush" }, "scale": [0.8, 0.8] }
template <>
struct FieldCodec<CharacterComponents> {
    static bool Read(const Json& j, CharacterComponents& out, LoadContext& ctx);
    static void Remap(CharacterComponents& c, const RemapTable& t);
};
