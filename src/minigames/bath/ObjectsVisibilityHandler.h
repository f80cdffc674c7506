#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsCallbacks.h"

class SpriteRenderer;

// One dirty region on the animal (a trigger). The running shower washes its dirt away and
// leaves it wet; the towel, held and rubbed over it, dries it. A region counts as dried once.
class ObjectsVisibilityHandler : public Component, public PhysicsCallbacks {
public:
    Ref<SpriteRenderer> dirtSprite;
    Ref<SpriteRenderer> waterSprite;
    bool isStartFadingWater = false;
    bool isStartFadingDirt = false;
    int startValue = 1;
    int endValue = 0;
    float waterTime = 0;
    float dirtTime = 0;
    bool isWippingDone = false;
    Color dirtcolor = Color::White();
    Color waterColor = Color::White();
    RoutineHandle dirtFading;
    static constexpr float DrySeconds = 0.4f;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    static void Reflect(ClassBuilder<ObjectsVisibilityHandler>& t);

private:
    Routine FadeDirt();
    Routine Dry();
    void SetAlpha(SpriteRenderer* sprite, Color& colour, float alpha);
    RoutineHandle _drying;
};
