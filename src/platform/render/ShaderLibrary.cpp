// The engine's built-in shaders. They are few and small, so they live in the program rather
// than in content: tests and tools get them without a content folder.
#include <map>

#include "platform/core/Log.h"
#include "platform/render/Shader.h"

namespace {
// Every shader shares the vertex layout of the sprite batch: position, texture coordinates of the
// atlas (uv), coordinates 0..1 across the drawn quad (uv1, for masks laid over a sprite), colour.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_uv1;
layout(location = 3) in vec4 a_color;
uniform mat4 u_MVP;
out vec2 v_uv;
out vec2 v_uv1;
out vec4 v_color;
void main() {
    gl_Position = u_MVP * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_uv1 = a_uv1;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

// The vertex stage has already multiplied colour by alpha, so the tint is premultiplied as well:
// _Color (1, 0, 0, 0.5) multiplies by (0.5, 0, 0, 0.5).
const char* kDefault = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv) * v_color * vec4(_Color.rgb * _Color.a, _Color.a);
}
)";

// The mask is read with v_uv1, so it spans the quad wherever the sprite sits in its atlas. Scaling
// all four channels by it keeps the result premultiplied.
const char* kAlphaMask = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    float mask = texture(_MaskTex, v_uv1).a;
    o_color = texture(_MainTex, v_uv) * v_color * vec4(_Color.rgb * _Color.a, _Color.a) * mask;
}
)";

// Samples lie radius / 3 texels apart: an intensity of 6 reads at -6, -4, -2, 0, 2, 4 and 6 on
// each axis. At 0, or below it through the max, all 49 samples fall on one point and their average
// is the sharp image.
const char* kBlur = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform int _BlurIntensity;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec4 sum = vec4(0.0);
    float radius = float(max(_BlurIntensity, 0));
    // A fixed 7x7 grid spread over the radius keeps the cost flat however strong the blur.
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
            sum += texture(_MainTex, v_uv + vec2(float(x), float(y)) * (radius / 3.0) * _MainTex_TexelSize.xy);
    o_color = sum / 49.0 * v_color * vec4(_Color.rgb * _Color.a, _Color.a);
}
)";

// Writes one coverage value to every channel and ignores the texture's colour. With Max blending,
// a stamp of 0.3 over 0.7 leaves 0.7, so the order of stamps does not matter.
const char* kBrushStamp = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = vec4(texture(_MainTex, v_uv).a * v_color.a);
}
)";

// Sprite masks: writes nothing but the stencil, where the sprite is at least _Cutoff opaque.
const char* kStencil = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform float _Cutoff;
out vec4 o_color;
void main() {
    if (texture(_MainTex, v_uv).a < _Cutoff) discard;
    o_color = vec4(0.0);
}
)";

// What differs between the built-in shaders; the vertex stage is common to them, so each fragment
// source has to accept its outputs.
struct Entry {
    const char* fragment;
    BlendMode blend;
    bool writesColor;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
// Two names may share a source: Sprites/Additive is kDefault with another blend mode.
const std::map<std::string, Entry>& Library() {
    static const std::map<std::string, Entry> library = {
        {"Sprites/Default", {kDefault, BlendMode::Alpha, true}},
        {"Sprites/AlphaMask", {kAlphaMask, BlendMode::Alpha, true}},
        {"Sprites/Blur", {kBlur, BlendMode::Alpha, true}},
        {"Sprites/Additive", {kDefault, BlendMode::Additive, true}},
        {"Trace/Mask", {kAlphaMask, BlendMode::Alpha, true}},
        {"Trace/BrushStamp", {kBrushStamp, BlendMode::Max, true}},
        {"Hidden/SpriteMask", {kStencil, BlendMode::Opaque, false}},
    };
    return library;
}
}  // namespace

// Makes each shader once and hands the same object to everyone who asks for that name, so it is
// also compiled once per context. The static map keeps a reference, so shaders stay alive until
// the program exits. No GL call is made here. Unknown names are not remembered, so each such
// request logs again.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Shader>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto it = Library().find(name);
    if (it == Library().end()) {
        std::string known;
        // rfind with position 0 matches only at the start, making it a prefix test. Hidden shaders
        // are left out of the list but can still be found by name.
        for (auto& [n, e] : Library())
            if (n.rfind("Hidden/", 0) != 0) known += (known.empty() ? "" : ", ") + n;
        LogSink::Error("no shader named '" + name + "' (known: " + known + ")");
        return nullptr;
    }
    auto shader = std::make_shared<Shader>(name, kVertex, it->second.fragment, it->second.blend,
                                           it->second.writesColor);
    made.emplace(name, shader);
    return shader;
}

// Names come out in alphabetical order, since the library is a std::map.
std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    for (auto& [n, e] : Library())
        if (n.rfind("Hidden/", 0) != 0) names.push_back(n);
    return names;
}
