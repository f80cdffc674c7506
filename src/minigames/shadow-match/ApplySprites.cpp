/*
 * Writes one shared picture into each listed renderer, either on Awake when applyOnAwake is set or
 * when content calls the reflected method.
 */
#include "minigames/shadow-match/ApplySprites.h"

#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"

void ApplySprites::Reflect(ClassBuilder<ApplySprites>& t) {
    t.Field("puzzleSprite", &ApplySprites::puzzleSprite)
        .Field("puzzlePieces", &ApplySprites::puzzlePieces)
        .Field("applyOnAwake", &ApplySprites::applyOnAwake)
        .Method("AddSpritesOnObjects", &ApplySprites::AddSpritesOnObjects);
}

void ApplySprites::Awake() {
    if (applyOnAwake) AddSpritesOnObjects();
}

void ApplySprites::AddSpritesOnObjects() {
    // Unset references are skipped; a null puzzleSprite is still written and clears the renderers'
    // pictures.
    for (auto& r : puzzlePieces)
        if (r) r->sprite = puzzleSprite;
}
