#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"

class Sprite;
class Texture;
class Material;

// Sprites, textures and materials named by content. Every address is loaded once.
//
//   "sprite": "art/demo/star.png"          a whole picture under the content folder
//   "sprite": "atlas/ui#button"            a sprite of atlas/ui.json (see SpriteAtlas.h)
//   "sprite": { "texture": "art/demo/star.png", "pivot": [0.5, 0], "pixelsPerUnit": 200,
//               "border": [8, 8, 8, 8] }   a whole picture with its own pivot, scale or border
//   "material": "Sprites/AlphaMask"        a new material of a built-in shader (Shader.h)
//   "material": "materials/Glow.json"      a shared material document (same form as below)
//   "material": { "shader": "Sprites/Blur", "ints": { "_BlurIntensity": 4 },
//                 "textures": { "_MaskTex": "art/demo/mask.png" }, "colors": { "_Color": "#FFD23F" },
//                 "floats": { "_Cutoff": 0.5 } }
//
// The asset catalogue can take over sprite addresses later through SetSpriteResolver: the
// resolver is asked first, and the content folder is the fallback.
class RenderAssets {
public:
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& address)>;
    static void SetSpriteResolver(SpriteResolver resolver);

    // Null after a log line naming the address and what is missing.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& address);
    static std::shared_ptr<Material> LoadMaterialDocument(const std::string& path);
    static void ClearCaches();
    // Lets go of the sprites, atlases, materials and textures nothing outside the caches holds
    // any more (after a scene change: what the scene before showed and this one does not).
    static void ReleaseUnused();
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static bool Read(const Json& j, std::shared_ptr<Texture>& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
};
