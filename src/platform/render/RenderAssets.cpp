/*
 * Turns addresses and JSON values into shared sprites, materials and textures. Field codecs call
 * the loaders for string addresses, while inline objects build a new sprite or material. The
 * loaders keep results in process-wide maps by address, failures included, so a bad address is not
 * tried again until the caches are cleared. ReleaseUnused drops what only the caches still hold
 * and depends on its order of steps.
 */
#include "platform/render/RenderAssets.h"

#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace {
// A function-local static is built on first use, so the resolver can be set during start-up
// whatever the order of static initialisation.
RenderAssets::SpriteResolver& Resolver() {
    static RenderAssets::SpriteResolver resolver;
    return resolver;
}
std::unordered_map<std::string, std::shared_ptr<Sprite>>& Sprites() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    return sprites;
}
std::unordered_map<std::string, std::shared_ptr<Material>>& Materials() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> materials;
    return materials;
}

// Builds a material from { "shader", "textures", "colors", "floats", "ints" }; `report` gets
// each problem with the line it is on.
std::shared_ptr<Material> MaterialFromJson(const Json& j,
                                           const std::function<void(const Json&, std::string)>& report) {
    std::string shaderName = j["shader"].IsString() ? j["shader"].AsString() : "Sprites/Default";
    auto shader = Shader::Find(shaderName);
    // Loading goes on with the default sprite shader, which the Material constructor substitutes,
    // so the remaining problems are reported in the same pass.
    if (!shader) report(j["shader"], "unknown shader '" + shaderName + "'");
    auto m = std::make_shared<Material>(shader, shaderName);
    for (auto& [key, value] : j.Members()) {
        if (key == "shader" || key == "name") continue;
        if (!value.IsObject()) {
            report(value, "unknown material member '" + key + "' (shader, textures, colors, floats, ints)");
            continue;
        }
        for (auto& [prop, v] : value.Members()) {
            if (key == "textures" && v.IsString()) {
                if (auto t = TextureCache::Load(v.AsString()))
                    m->SetTexture(prop, t);
                else
                    report(v, "texture '" + v.AsString() + "' cannot be read");
            } else if (key == "colors") {
                // The throwaway context swallows the codec's own message, so the problem is
                // reported once, with the property's name.
                LoadContext tmp;
                Color c;
                if (FieldCodec<Color>::Read(v, c, tmp))
                    m->SetColor(prop, c);
                else
                    report(v, "property '" + prop + "': expected a colour");
            } else if (key == "floats" && v.IsNumber()) {
                m->SetFloat(prop, static_cast<float>(v.AsNumber()));
            } else if (key == "ints" && v.IsNumber()) {
                m->SetInt(prop, static_cast<int>(v.AsNumber()));
            } else {
                // Also reached for each property inside a group with an unknown name.
                report(v, "property '" + prop + "' of '" + key + "' has the wrong kind of value");
            }
        }
    }
    return m;
}
}  // namespace

void RenderAssets::SetSpriteResolver(SpriteResolver resolver) {
    Resolver() = std::move(resolver);
}

std::shared_ptr<Sprite> RenderAssets::LoadSprite(const std::string& address) {
    // The resolver comes before the cache, so it can override any address. Its results are not
    // stored here, and a null answer falls through to the files.
    if (Resolver())
        if (auto s = Resolver()(address)) return s;
    auto& sprites = Sprites();
    if (auto it = sprites.find(address); it != sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    // "atlas/name#sprite" splits at the first '#' into the atlas "atlas/name" and the sprite
    // "sprite". An address without '#' is a picture used whole.
    if (auto hash = address.find('#'); hash != std::string::npos) {
        const std::string atlasPath = address.substr(0, hash), name = address.substr(hash + 1);
        if (auto atlas = SpriteAtlas::Load(atlasPath)) {
            sprite = atlas->GetSprite(name);
            if (!sprite)
                LogSink::Error("sprite '" + address + "': atlas " + atlasPath + " has no sprite '" + name +
                               "'");
        }
    } else if (auto texture = TextureCache::Load(address)) {
        sprite = Sprite::Create(texture);
    }
    // Stores null too, so a missing sprite is looked up and logged once rather than at each
    // request.
    sprites[address] = sprite;
    return sprite;
}

std::shared_ptr<Material> RenderAssets::LoadMaterialDocument(const std::string& path) {
    auto& materials = Materials();
    // Callers that name the same document share one material, so a property set through one of
    // them shows for all.
    if (auto it = materials.find(path); it != materials.end()) return it->second;
    std::string error;
    Json j = Json::ParseFile(TextureCache::Resolve(path), &error);
    std::shared_ptr<Material> m;
    if (!error.empty())
        LogSink::Error("material " + path + ": " + error);
    else if (!j.IsObject())
        LogSink::Error("material " + path + ": expected an object");
    else
        m = MaterialFromJson(j, [&](const Json& at, const std::string& msg) {
            LogSink::Error(path + ":" + std::to_string(at.Line()) + ": " + msg);
        });
    // Replaces the shader name given by MaterialFromJson, so the material can be traced to its
    // document.
    if (m) m->SetName(path);
    materials[path] = m;
    return m;
}

void RenderAssets::ReleaseUnused() {
    // Counts this cache's own references to each sprite, as one sprite may be stored under several
    // addresses. The atlas cache receives the counts so it can tell them from outside holders.
    std::unordered_map<const Sprite*, long> cached;
    for (auto& [address, sprite] : Sprites())
        if (sprite) ++cached[sprite.get()];
    // Runs before the sprite map is trimmed, while the counts still match the references it holds.
    SpriteAtlas::ReleaseUnused([&cached](const Sprite* s) {
        auto it = cached.find(s);
        return it == cached.end() ? 0L : it->second;
    });
    auto dropUnheld = [](auto& map) {
        // A use count of 1 means only the map holds the object. Null entries stay, which keeps
        // failures remembered. Taking the iterator from erase keeps the loop valid.
        for (auto it = map.begin(); it != map.end();)
            it = it->second && it->second.use_count() == 1 ? map.erase(it) : std::next(it);
    };
    dropUnheld(Sprites());
    dropUnheld(Materials());
    // Last, because dropping sprites and materials above releases the textures they held.
    TextureCache::UnloadUnused();
}

void RenderAssets::ClearCaches() {
    // Objects held elsewhere live on through their shared pointers; only a later load makes new
    // ones. The resolver stays set.
    Sprites().clear();
    Materials().clear();
    SpriteAtlas::ClearCache();
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out,
                                               LoadContext& ctx) {
    // Null is a valid value meaning no sprite, unlike an address that fails to load.
    if (j.IsNull()) return out = nullptr, true;
    if (j.IsString()) {
        out = RenderAssets::LoadSprite(j.AsString());
        if (!out) ctx.Error(j, "sprite '" + j.AsString() + "' cannot be loaded");
        return out != nullptr;
    }
    if (j.IsObject() && j["texture"].IsString()) {
        auto texture = TextureCache::Load(j["texture"].AsString());
        if (!texture) return ctx.Error(j, "texture '" + j["texture"].AsString() + "' cannot be read"), false;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border{0.f};
        if (j.Has("pivot") && !FieldCodec<Vector2>::Read(j["pivot"], pivot, ctx)) return false;
        // A border of any other shape is ignored and stays zero, whereas a bad pivot fails the
        // read.
        if (const Json& b = j["border"]; b.IsArray() && b.Size() == 4)
            for (int i = 0; i < 4; ++i) border[i] = static_cast<float>(b[static_cast<size_t>(i)].AsNumber());
        Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        // Not cached: two fields with the same inline object get separate sprites.
        out = Sprite::Create(texture, whole, pivot, static_cast<float>(j["pixelsPerUnit"].AsNumber(100)),
                             border);
        return true;
    }
    ctx.Error(j,
              "expected a sprite address (\"art/x.png\" or \"atlas/name#sprite\") or { \"texture\": ... }");
    return false;
}

bool FieldCodec<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& out,
                                                LoadContext& ctx) {
    if (j.IsNull()) return out = nullptr, true;
    if (!j.IsString()) return ctx.Error(j, "expected the path of a picture"), false;
    out = TextureCache::Load(j.AsString());
    if (!out) ctx.Error(j, "texture '" + j.AsString() + "' cannot be read");
    return out != nullptr;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out,
                                                 LoadContext& ctx) {
    if (j.IsNull()) return out = nullptr, true;
    if (j.IsString()) {
        const std::string& s = j.AsString();
        // The size test asks for at least one character before ".json". Other strings are taken as
        // shader names.
        if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) {
            out = RenderAssets::LoadMaterialDocument(s);
            if (!out) ctx.Error(j, "material document '" + s + "' cannot be loaded");
            return out != nullptr;
        }
        auto shader = Shader::Find(s);
        if (!shader) return ctx.Error(j, "unknown shader '" + s + "'"), false;
        // A shader name gives each field its own material, unlike a document, which is shared.
        out = std::make_shared<Material>(shader, s);
        return true;
    }
    if (j.IsObject()) {
        bool ok = true;
        // Any reported problem makes the read fail, though `out` still receives the material that
        // was built.
        out = MaterialFromJson(
            j, [&](const Json& at, const std::string& msg) { ctx.Error(at, msg), ok = false; });
        return ok;
    }
    ctx.Error(j, "expected a shader name, a material document path or { \"shader\": ... }");
    return false;
}
