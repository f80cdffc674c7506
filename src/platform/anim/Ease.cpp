/*
 * Turns a progress value into an eased one and converts easing curves to and from their text
 * names. Evaluate pins both ends first and then picks a closed formula, with the power and bounce
 * families sharing small helpers. The name table serves both directions: Name searches it by value
 * and Parse by text. The field codec builds on Parse, so documents accept the same spellings as
 * code does. Nothing here keeps state between calls.
 */
#include "platform/anim/Ease.h"

#include <cctype>
#include <cmath>

namespace {
constexpr float Pi = 3.14159265358979f;

struct Named {
    const char* name;
    Ease ease;
};
// A new enumerator needs a row here as well as a case in Evaluate; without the row Name answers
// "?" and Parse rejects the text.
constexpr Named Names[] = {
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) {
    return Power(t, n);
}
// The In curve turned by half a circle: progress is measured back from the end. For t = 0.25 and n
// = 2 this gives 1 - 0.75 * 0.75 = 0.4375.
float OutPow(float t, int n) {
    return 1 - Power(1 - t, n);
}
float InOutPow(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Four parabolas of equal steepness, each shifted so that neighbours meet at height 1. The added
// constants are the low points of the rebounds: at t = 2 / d1 the second arc gives 0.25 + 0.75 =
// 1, and the third starts from 0.0625 + 0.9375 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float s) {
    // Both ends are returned directly because some formulas miss them: InExpo at 0 would give
    // 2^-10, and OutExpo at 1 would stop at 1 - 2^-10.
    if (!(t > 0)) return 0;  // NaN reads as the start
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Pi / 2);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // The subtracted square wins for small t, which pulls the curve below 0: with the default
        // overshoot, t = 0.5 gives about -0.088. An overshoot of 0 leaves a plain cubic.
        case Ease::InBack:
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half covers only half the range, so the overshoot is enlarged to keep the swing
            // visible.
            float c = s * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * Pi / 3)) + 1;
        // The phase shift of 11.125 makes the sine -1 at t = 0.5, so both branches give 0.5 there
        // and the curve has no jump.
        case Ease::InOutElastic: {
            constexpr float c = 2 * Pi / 4.5f;
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        // Bounces are written once, for the Out form; the other two mirror or halve it.
        // InOutBounce at 0.25 is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    for (const Named& n : Names)
        if (n.ease == ease) return n.name;
    return "?";
}

std::optional<Ease> Easing::Parse(std::string_view name) {
    for (const Named& n : Names) {
        std::string_view candidate = n.name;
        // Equal lengths are required first, so the loop below can index both strings with one
        // counter and a prefix does not match.
        if (candidate.size() != name.size()) continue;
        bool same = true;
        // The casts matter: std::tolower is undefined for negative values, which a plain char may
        // hold.
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(candidate[i]));
        if (same) return n.ease;
    }
    return std::nullopt;
}

bool FieldCodec<Ease>::Read(const Json& j, Ease& out, LoadContext& ctx) {
    // The comma expression reports the error and then returns false; `out` is written only after a
    // successful parse, so a default set by the caller survives bad input.
    if (!j.IsString())
        return ctx.Error(j, std::string("expected an easing name, found ") + j.TypeName()), false;
    auto e = Easing::Parse(j.AsString());
    if (!e) return ctx.Error(j, "unknown easing \"" + j.AsString() + "\""), false;
    out = *e;
    return true;
}
