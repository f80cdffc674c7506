/*
 * Holds property values in one map per type and turns them into GL state at draw time. Setters
 * write a map and tell the renderer that content changed. Apply then walks the uniforms of the
 * shader and looks each one up by name, so the shader decides what is read. Apply needs a current
 * GL context.
 */
#include "platform/render/Material.h"

#include "platform/render/GL.h"
#include "platform/render/RendererInternal.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

// A null shader falls back to the default sprite shader, so callers may pass the result of a
// failed lookup.
Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : _name(std::move(name)), _shader(shader ? std::move(shader) : Shader::Find("Sprites/Default")) {}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    auto shader = Shader::Find(shaderName);
    // For an unknown name the constructor picks the default shader, but the material keeps the
    // name that was asked for.
    return std::make_shared<Material>(shader, shaderName);
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material =
        std::make_shared<Material>(Shader::Find("Sprites/Default"), "Sprites-Default");
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // Null keeps the current shader rather than clearing it.
    if (shader) _shader = std::move(shader);
    NoteChange();
}

bool Material::HasProperty(const std::string& name) const {
    return _shader && _shader->Declares(name);
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (texture)
        _textures[name] = std::move(texture);
    else
        _textures.erase(name);
    // The raw pointer mirrors the map entry, which owns the texture, so it must be refreshed after
    // both a store and an erase or it would dangle.
    if (name == "_MainTex") _mainTexture = GetTexture(name).get();
    NoteChange();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    if (auto it = _floats.find(name); it != _floats.end()) return it->second;
    // An int set under this name also serves a float uniform: 3 reads as 3.0. When both exist,
    // GetFloat prefers the float and GetInt the int.
    if (auto it = _ints.find(name); it != _ints.end()) return static_cast<float>(it->second);
    return fallback;
}

int Material::GetInt(const std::string& name, int fallback) const {
    if (auto it = _ints.find(name); it != _ints.end()) return it->second;
    // The cast drops the fraction, so 2.9 reads as 2.
    if (auto it = _floats.find(name); it != _floats.end()) return static_cast<int>(it->second);
    return fallback;
}

Vector4 Material::GetVector(const std::string& name, Vector4 fallback) const {
    if (auto it = _vectors.find(name); it != _vectors.end()) return it->second;
    // Colours double as vectors, which is how a value from SetColor("_Color") reaches the vec4
    // uniform in Apply. A vector of the same name hides the colour.
    if (auto it = _colors.find(name); it != _colors.end())
        return {it->second.r, it->second.g, it->second.b, it->second.a};
    return fallback;
}

bool Material::Apply(Texture* mainTexture, Texture* white) const {
    if (!_shader || !_shader->Use()) return false;
    // Uploading a texture binds it, so every texture is made ready before any unit is bound.
    Texture* bound[8] = {};
    unsigned handles[8] = {};
    for (const Shader::Uniform& u : _shader->Uniforms()) {
        // Both arrays have eight slots, so only units 0 to 7 may index them.
        if (u.location < 0 || u.unit < 0 || u.unit >= 8) continue;
        Texture* t = nullptr;
        if (auto* own = OwnTexture(u.name))
            t = own;
        else if (u.name == "_MainTex")
            t = mainTexture;
        if (!t) t = white;
        bound[u.unit] = t;
        handles[u.unit] = t ? t->Handle() : 0;
    }
    for (const Shader::Uniform& u : _shader->Uniforms()) {
        if (u.location < 0) continue;
        if (u.unit >= 0 && u.unit < 8) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            glBindTexture(GL_TEXTURE_2D, handles[u.unit]);
            // A 256x128 texture gives (1/256, 1/128, 256, 128).
            if (Texture* t = bound[u.unit]; u.texelSize >= 0 && t)
                glUniform4f(u.texelSize, 1.f / t->Width(), 1.f / t->Height(), static_cast<float>(t->Width()),
                            static_cast<float>(t->Height()));
        } else if (u.name.ends_with("_TexelSize")) {
            continue;  // set with its sampler
        } else if (u.type == "float") {
            glUniform1f(u.location, GetFloat(u.name, u.name == "_Cutoff" ? 0.5f : 0.f));
        } else if (u.type == "int") {
            glUniform1i(u.location, GetInt(u.name));
        } else if (u.type == "vec4") {
            // An unset _Color is all ones, which leaves a multiplied tint unchanged; other vectors
            // default to zero.
            Vector4 v = GetVector(u.name, u.name == "_Color" ? Vector4(1) : Vector4(0));
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
        }
    }
    // Leaves unit 0 active, so a later bind that selects no unit does not land on the last
    // sampler's unit.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

Texture* Material::OwnTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

void Material::NoteChange() {
    RenderInternal::NoteContentChange();
}
