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
    // Behind the animal a riding picture sorts under its face (order 8 in the content): a tap
    // reaches what sorts on top, and the mask that hides the picture does not stop taps.
    int behindSortingOrder = 7;

    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void EnableTheMovement();
    void DisableTheMovment();
    void SetIndexValue(int index) { spriteIndex = index; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetSpriteOrder(int order);
    void ChangeSortingLayer(const std::string& layer);
    // The order it was given, the one it shows in front of the animal.
    int SortingOrderOfSprite() const;
    void ChangeSpriteInteractionLayer(SpriteMaskInteraction interaction);
    // Content's listener for onWrongClick.
    void Shake();

    static void Reflect(ClassBuilder<RotateObject>& t);

private:
    void ApplySortingOrder();

    float _swing = 0;  // degrees about the facing axis, added after the turn to the camera
    int _order = 0;    // as given (or as the content drew it); lowered while it rides behind the animal
    bool _orderKnown = false;
};
