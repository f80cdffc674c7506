#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"

// Easing curves by their usual names. Every curve maps 0 to 0 and 1 to 1 exactly; Back and
// Elastic overshoot in between. The tween default is OutQuad.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
constexpr float DefaultOvershoot = 1.70158f;
constexpr Ease Default = Ease::OutQuad;

// `t` is clamped to 0..1. `overshoot` shapes the Back curves (how far they swing past the ends);
// the Elastic ones use the classic amplitude 1 and period 0.3.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
const char* Name(Ease ease);
// Exact names ("OutBack"); letter case is not significant.
std::optional<Ease> Parse(std::string_view name);
}  // namespace Easing

template <>
struct FieldCodec<Ease> {
    static bool Read(const Json& j, Ease& out, LoadContext& ctx);
};
