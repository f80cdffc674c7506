#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

class Transform;

enum class HandTutorialType { Tap = 0, Drag = 1 };

ENUM_NAMES(HandTutorialType, {"Tap", HandTutorialType::Tap}, {"Drag", HandTutorialType::Drag})

// One step of a configured hand tutorial: a tap at `fromPositionTransform`, or a drag from it to
// `toPositionTransform` taking `duration` seconds.
struct HandAnimation {
    HandTutorialType handTutorialType = HandTutorialType::Tap;
    Ref<Transform> fromPositionTransform;
    Ref<Transform> toPositionTransform;
    float duration = 1;
};

// { "handTutorialType": "Drag", "fromPositionTransform": "Path", "toPositionTransform": "Path",
//   "duration": 1.5 }
template <>
struct FieldCodec<HandAnimation> {
    static bool Read(const Json& j, HandAnimation& out, LoadContext& ctx);
    static void Remap(HandAnimation& a, const RemapTable& t);
};
