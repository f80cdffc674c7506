#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/PhysicsCallbacks.h"
#include "platform/render/DrawItem.h"
#include "platform/ui/EventHandlers.h"

class Sprite;
class SpriteRenderer;

// One picture of the carousel. While it turns it is tappable: a picture of one of the two bowls
// flies to its bowl, any other one says "no" (onWrongClick, a shake in the content, and the game
// screen's wrong sound). The masking colliders at the ring's sides switch whether the animal
// hides it: "RightCollider" where it goes behind, "LeftCollider" where it comes to the front.
class RotateObject : public Component, public IPointerDownHandler, public PhysicsCallbacks {
public:
    int spriteIndex = -1;
    float rotationSpeed = 45;
    Ref<SpriteRenderer> objcectSprite;
    ::Event<> onWrongClick;
    bool isRotate = false;
    // The wrong-tap shake: a side-to-side swing of this many degrees, fading over shakeSeconds.
    float shakeDegrees = 18;
    float shakeSeconds = 0.5f;

    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void EnableTheMovement() { isRotate = true; }
    void DisableTheMovment() { isRotate = false; }
    void SetIndexValue(int index) { spriteIndex = index; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetSpriteOrder(int order);
    void ChangeSortingLayer(const std::string& layer);
    int SortingOrderOfSprite() const;
    void ChangeSpriteInteractionLayer(SpriteMaskInteraction interaction);
    // Content's listener for onWrongClick.
    void Shake();

    static void Reflect(ClassBuilder<RotateObject>& t);

private:
    float _swing = 0;  // degrees about the facing axis, added after the turn to the camera
};
