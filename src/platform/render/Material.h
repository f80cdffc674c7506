#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

class Shader;
class Texture;

// A shader plus the values of its named properties: textures ("_MainTex", "_MaskTex"), colours
// ("_Color"), floats and ints ("_BlurIntensity"). Sprite renderers, UI images and painting
// surfaces share one material or hold their own; properties the shader does not declare are
// kept and simply unused. A sampler the material leaves unset reads as opaque white.
//
// _MainTex: a draw's own texture (the sprite's) is bound as _MainTex. When the material holds a
// _MainTex of its own that is a different texture, the material's texture wins and covers the
// drawn sprite 0..1 (a painting surface shows its paint image this way, in place of the sprite).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = "");
    // A new material of a built-in shader (Shader::Find); the default sprite shader when unknown.
    static std::shared_ptr<Material> Create(const std::string& shaderName);
    // The material every renderer without one of its own uses. Never change its properties.
    static const std::shared_ptr<Material>& Default();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    // Whether the shader declares the property (as in "does this material support a mask").
    bool HasProperty(const std::string& name) const;

    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasTexture(const std::string& name) const { return GetTexture(name) != nullptr; }
    void SetColor(const std::string& name, Color c) { Store(_colors, name, c); }
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    void SetFloat(const std::string& name, float v) { Store(_floats, name, v); }
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetInt(const std::string& name, int v) { Store(_ints, name, v); }
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetVector(const std::string& name, Vector4 v) { Store(_vectors, name, v); }
    Vector4 GetVector(const std::string& name, Vector4 fallback = Vector4(0)) const;

    // The familiar short-hands for _MainTex and _Color.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    // Renderer side: binds the shader, every declared property, and `mainTexture` as _MainTex
    // unless the material holds its own. False when the shader cannot run.
    bool Apply(Texture* mainTexture, Texture* white) const;
    Texture* OwnMainTexture() const { return _mainTexture; }

private:
    Texture* OwnTexture(const std::string& name) const;
    // Sets a property, telling the renderer when the value is new (unchanged frames are not redrawn).
    template <class Map, class Value>
    static void Store(Map& map, const std::string& name, const Value& v) {
        auto [it, added] = map.try_emplace(name, v);
        if (!added && it->second == v) return;
        it->second = v;
        NoteChange();
    }
    static void NoteChange();

    std::string _name;
    std::shared_ptr<Shader> _shader;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::map<std::string, Vector4> _vectors;
    Texture* _mainTexture = nullptr;  // _textures["_MainTex"], looked up once per draw
};
