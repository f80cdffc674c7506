#pragma once
#include <utility>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

// The value types of particle settings, in the shapes content writes them:
//   MinMaxFloat   5  or  [2, 6]                        (a constant, or random between two)
//   MinMaxColor   "#FF5A5F"  or  ["#FF5A5F", "#FFD23F"]  (a constant, or random between two)
//   ColorGradient ["#FFFFFF", "#FFFFFF00"]  or  [{ "t": 0, "color": "#FFF" }, { "t": 1, "color": "#FFF0" }]
//   FloatCurve    1  or  [1, 0]  or  [{ "t": 0, "v": 0.2 }, { "t": 0.3, "v": 1 }, { "t": 1, "v": 0 }]
// Lists without "t" spread their values evenly over 0..1.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Evaluate(float random01) const { return min + (max - min) * random01; }
};

struct MinMaxColor {
    Color color = Color::White();     // the constant, or one end of the random range
    Color colorMax = Color::White();  // the other end, while randomBetweenTwo
    bool randomBetweenTwo = false;
    MinMaxColor() = default;
    MinMaxColor(Color c) : color(c), colorMax(c) {}
    MinMaxColor(Color a, Color b) : color(a), colorMax(b), randomBetweenTwo(true) {}
    Color Evaluate(float random01) const {
        return randomBetweenTwo ? Color::Lerp(color, colorMax, random01) : color;
    }
};

struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;  // by time 0..1
    Color Evaluate(float t) const;
};

struct FloatCurve {
    std::vector<std::pair<float, float>> keys;  // by time 0..1
    float Evaluate(float t) const;
};

template <>
struct FieldCodec<MinMaxFloat> {
    static bool Read(const Json& j, MinMaxFloat& out, LoadContext& ctx);
};
template <>
struct FieldCodec<MinMaxColor> {
    static bool Read(const Json& j, MinMaxColor& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ColorGradient> {
    static bool Read(const Json& j, ColorGradient& out, LoadContext& ctx);
};
template <>
struct FieldCodec<FloatCurve> {
    static bool Read(const Json& j, FloatCurve& out, LoadContext& ctx);
};
