/*
 * Fades one region of the animal from dirty to wet to dry. The shower's static events start and
 * stop FadeDirt, which lowers the dirt's alpha while raising the water's. The towel's trigger
 * contact starts Dry, which lowers the water's alpha and reports to the manager once. Both
 * routines keep their progress in members, so an interrupted fade goes on from where it stopped.
 */
#include "minigames/bath/ObjectsVisibilityHandler.h"

#include <algorithm>

#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ShowerHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void ObjectsVisibilityHandler::Reflect(ClassBuilder<ObjectsVisibilityHandler>& t) {
    t.Field("dirtSprite", &ObjectsVisibilityHandler::dirtSprite)
        .Field("waterSprite", &ObjectsVisibilityHandler::waterSprite);
}

void ObjectsVisibilityHandler::Awake() {
    ShowerHandler::OnShowerOn.AddListener(Ref<Object>(this), [this] {
        // Two fades running at once would both advance dirtTime, so the old one is stopped first.
        StopRoutine(dirtFading);
        isStartFadingDirt = true;
        dirtFading = StartRoutine(FadeDirt());
    });
    ShowerHandler::OnShowerOff.AddListener(Ref<Object>(this), [this] {
        isStartFadingDirt = false;
        StopRoutine(dirtFading);
    });
}

void ObjectsVisibilityHandler::Start() {
    if (dirtSprite) dirtcolor = dirtSprite->color;
    if (SpriteRenderer* w = waterSprite.Get()) {
        waterColor = w->color;
        // The water starts active but transparent, ready for FadeDirt to bring it in.
        SetAlpha(w, waterColor, 0);
        w->Owner()->SetActive(true);
    }
}

void ObjectsVisibilityHandler::SetAlpha(SpriteRenderer* sprite, Color& colour, float alpha) {
    colour.a = alpha;
    if (sprite) sprite->color = colour;
}

Routine ObjectsVisibilityHandler::FadeDirt() {
    float last = BathTheAnimalManager::FirstFadeStep();
    for (;;) {
        BathTheAnimalManager* m = BathTheAnimalManager::Instance();
        if (!isStartFadingDirt || !m || m->showerDone) co_return;
        const float t = std::clamp(dirtTime, 0.f, 1.f);
        // Progress counts double, so the dirt is gone after about half a second of water. At a
        // dirtTime of 0.25 the dirt's alpha is 0.75 and the water's 0.25.
        dirtTime += 2 * BathTheAnimalManager::FadeStepSince(last);
        const float dirt = startValue + static_cast<float>(endValue - startValue) * t;
        SetAlpha(dirtSprite.Get(), dirtcolor, dirt);
        SetAlpha(waterSprite.Get(), waterColor, endValue + static_cast<float>(startValue - endValue) * t);
        if (dirt <= 0) co_return;
        co_await Wait::Seconds(0.05f);
    }
}

void ObjectsVisibilityHandler::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->Owner()->CompareTag("Towel")) return;
    isStartFadingWater = true;
    // One drying per region: a quick exit and re-entry must not count it twice.
    StopRoutine(_drying);
    _drying = StartRoutine(Dry());
}

void ObjectsVisibilityHandler::OnTriggerExit2D(Collider2D*) {
    // Dry sees the flag at its next step and ends; waterTime is kept for the next rub.
    isStartFadingWater = false;
}

Routine ObjectsVisibilityHandler::Dry() {
    float last = BathTheAnimalManager::FirstFadeStep();
    for (;;) {
        BathTheAnimalManager* m = BathTheAnimalManager::Instance();
        // A drying that ends here starts again only when the towel next enters the region.
        if (isWippingDone || !isStartFadingWater || !m || !m->isObjectDragging) co_return;
        const float alpha = startValue + static_cast<float>(endValue - startValue) *
                                             std::clamp(waterTime / DrySeconds, 0.f, 1.f);
        waterTime += BathTheAnimalManager::FadeStepSince(last);
        SetAlpha(waterSprite.Get(), waterColor, alpha);
        // With DrySeconds at 0.4, this is reached after about 0.38 seconds of rubbing in total.
        if (alpha <= 0.05f) {
            isWippingDone = true;
            m->OnRegionDried();
            co_return;
        }
        co_await Wait::Seconds(0.05f);
    }
}
