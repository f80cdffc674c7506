/*
 * Reads particle value types from JSON and evaluates the keyed ones. The readers reduce each
 * accepted spelling to a min/max pair or to a key list sorted by time, and evaluation relies on
 * that order. A reader that meets a wrong shape reports it through the context and returns false.
 */
#include "platform/render/ParticleCurves.h"

#include <algorithm>

namespace {
template <class V, class Lerp>
V EvaluateKeys(const std::vector<std::pair<float, V>>& keys, float t, V fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    // Finds the first key at or after t and blends from the one before. With keys (0, 1) and (1,
    // 0), t = 0.25 gives 0.75. Two keys at one time make a jump: that exact time reads the first,
    // later times start from the second.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            return lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1.f);
        }
    return keys.back().second;
}

// An array counts as one colour when its first element is a number, so a list of colour strings is
// left for the range and gradient forms.
bool IsColorValue(const Json& j) {
    return j.IsString() || (j.IsArray() && j.Size() > 0 && j[0].IsNumber());
}

// Reads [v0, v1, ...] (evenly spread) or [{ "t": .., valueKey: .. }, ...] into sorted keys.
template <class V, class ReadValue>
bool ReadKeys(const Json& j, const char* valueKey, std::vector<std::pair<float, V>>& keys, LoadContext& ctx,
              ReadValue read) {
    // Old keys go first, so a failed read leaves only the entries before the bad one.
    keys.clear();
    const size_t n = j.Size();
    for (size_t i = 0; i < n; ++i) {
        const Json& item = j[i];
        V v{};
        // Three values land at 0, 0.5 and 1. A single value sits at 0, which also avoids dividing
        // by zero.
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
        if (item.IsObject()) {
            if (!item["t"].IsNumber()) return ctx.Error(item, "a key needs a time \"t\" in 0..1"), false;
            t = static_cast<float>(item["t"].AsNumber());
            if (!read(item[valueKey], v)) return false;
        } else if (!read(item, v)) {
            return false;
        }
        keys.push_back({Mathf::Clamp01(t), v});
    }
    // Stable, so keys sharing a time keep their written order and a jump goes the way it was
    // written.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return true;
}
}  // namespace

Color ColorGradient::Evaluate(float t) const {
    // Without keys the result is white, the neutral tint.
    return EvaluateKeys(keys, t, Color::White(), Color::Lerp);
}

float FloatCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.f, Mathf::Lerp);
}

bool FieldCodec<MinMaxFloat>::Read(const Json& j, MinMaxFloat& out, LoadContext& ctx) {
    if (j.IsNumber()) return out = MinMaxFloat(static_cast<float>(j.AsNumber())), true;
    if (j.IsArray() && j.Size() == 2 && j[0].IsNumber() && j[1].IsNumber())
        return out = MinMaxFloat(static_cast<float>(j[0].AsNumber()), static_cast<float>(j[1].AsNumber())),
               true;
    ctx.Error(j, "expected a number or [min, max]");
    return false;
}

bool FieldCodec<MinMaxColor>::Read(const Json& j, MinMaxColor& out, LoadContext& ctx) {
    // Must come before the pair test: two plain numbers also form an array of size two, but are
    // handed to the colour codec.
    if (IsColorValue(j)) {
        Color c;
        if (!FieldCodec<Color>::Read(j, c, ctx)) return false;
        return out = MinMaxColor(c), true;
    }
    if (j.IsArray() && j.Size() == 2) {
        Color a, b;
        if (!FieldCodec<Color>::Read(j[0], a, ctx) || !FieldCodec<Color>::Read(j[1], b, ctx)) return false;
        return out = MinMaxColor(a, b), true;
    }
    ctx.Error(j, "expected a colour or [colour, colour]");
    return false;
}

bool FieldCodec<ColorGradient>::Read(const Json& j, ColorGradient& out, LoadContext& ctx) {
    if (IsColorValue(j)) {
        Color c;
        if (!FieldCodec<Color>::Read(j, c, ctx)) return false;
        // One key makes the gradient constant, since times before and after it read the same
        // value.
        out.keys = {{0.f, c}};
        return true;
    }
    if (!j.IsArray()) return ctx.Error(j, "expected a list of colours"), false;
    return ReadKeys(j, "color", out.keys, ctx,
                    [&](const Json& v, Color& c) { return FieldCodec<Color>::Read(v, c, ctx); });
}

bool FieldCodec<FloatCurve>::Read(const Json& j, FloatCurve& out, LoadContext& ctx) {
    if (j.IsNumber()) return out.keys = {{0.f, static_cast<float>(j.AsNumber())}}, true;
    if (!j.IsArray()) return ctx.Error(j, "expected a number or a list of numbers"), false;
    return ReadKeys(j, "v", out.keys, ctx, [&](const Json& v, float& f) {
        if (!v.IsNumber()) return ctx.Error(v, "expected a number"), false;
        f = static_cast<float>(v.AsNumber());
        return true;
    });
}
