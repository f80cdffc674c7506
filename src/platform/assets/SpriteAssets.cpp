// The renderer's sprites and atlases as assets: "Sprites" and "SpriteAtlas" locations load
// through the renderer's caches, so an asset and a template field naming one file share it.
#include "platform/assets/AssetLoaders.h"
#include "platform/assets/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

void RegisterSpriteLoaders() {
    Assets::RegisterLoader(AssetType::Sprite, [](const ResourceLocation& l) -> std::shared_ptr<void> {
        return Sprite::Load(l.file);
    });
    Assets::RegisterLoader(AssetType::SpriteAtlas, [](const ResourceLocation& l) -> std::shared_ptr<void> {
        return SpriteAtlas::Load(l.file);
    });
}
