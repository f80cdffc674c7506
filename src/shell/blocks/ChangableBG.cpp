/*
 * Picks a random sprite at each enable and puts it on either a sprite renderer or a UI image.
 */
#include "shell/blocks/ChangableBG.h"

#include "platform/core/Random.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"

void ChangableBG::Reflect(ClassBuilder<ChangableBG>& t) {
    t.Field("allSpritesArray", &ChangableBG::allSpritesArray)
        .Field("isSpriteRenderer", &ChangableBG::isSpriteRenderer)
        .Field("targetSpriteRenderer", &ChangableBG::targetSpriteRenderer)
        .Field("targetImage", &ChangableBG::targetImage);
}

void ChangableBG::OnEnable() {
    // An empty list has no valid index, so the current picture stays.
    if (allSpritesArray.empty()) return;
    const auto& sprite =
        allSpritesArray[static_cast<size_t>(Random::Range(0, static_cast<int>(allSpritesArray.size())))];
    // The flag alone decides the target: with it set, a missing renderer does not fall back to the
    // image.
    if (isSpriteRenderer) {
        if (SpriteRenderer* r = targetSpriteRenderer.Get()) r->sprite = sprite;
    } else if (UIImage* image = targetImage.Get()) {
        image->sprite = sprite;
    }
}
