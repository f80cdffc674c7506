#pragma once
#include <memory>
#include <string>
#include <vector>

// How a shader's output combines with what is already in the target.
enum class BlendMode {
    Alpha,     // premultiplied "over": the usual sprite blending
    Additive,  // glows and sparkles
    Max,       // coverage masks: a stamp never lowers what is there
    Opaque,    // overwrite
};

// One of the engine's built-in shaders, by name:
//   "Sprites/Default"    _MainTex x vertex colour x _Color
//   "Sprites/AlphaMask"  as Default, shown only where _MaskTex is opaque; _MaskTex is sampled
//                        0..1 across the drawn sprite (not the atlas), a missing one means no mask
//   "Sprites/Blur"       as Default, blurred over _BlurIntensity texels (int, 0 = sharp)
//   "Trace/Mask"         a figure shown through a one-channel coverage mask in _MaskTex
//   "Trace/BrushStamp"   writes the stamp's coverage (_MainTex alpha x vertex alpha) into a
//                        one-channel target with max blending, so stamps never erase
// Uniforms are declared in GLSL ES 3.00 as `uniform <type> <name>;`, one per line; materials set
// them by name. Samplers get a `<name>_TexelSize` (1/w, 1/h, w, h) when the shader declares it.
class Shader {
public:
    struct Uniform {
        std::string name;
        std::string type;  // "float", "int", "vec4", "sampler2D", ...
        int location = -1;
        int unit = -1;       // samplers
        int texelSize = -1;  // location of <name>_TexelSize, samplers only
    };

    // Null (after a log line listing the known names) for an unknown name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::vector<std::string> Names();

    Shader(std::string name, std::string vertex, std::string fragment, BlendMode blend,
           bool writesColor = true);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return _name; }
    BlendMode Blend() const { return _blend; }
    bool WritesColor() const { return _writesColor; }
    // Read from the source, so they are known without a GL context.
    const std::vector<Uniform>& Uniforms() const { return _uniforms; }
    bool Declares(const std::string& uniform) const;

    // Renderer side: compiles on first use; false (logged once) when compiling failed.
    bool Use();
    int MvpLocation() const { return _mvp; }

private:
    bool Compile();
    std::string _name, _vertex, _fragment;
    BlendMode _blend;
    bool _writesColor;
    std::vector<Uniform> _uniforms;
    unsigned _program = 0, _generation = 0;
    int _mvp = -1;
    bool _failed = false;
};
