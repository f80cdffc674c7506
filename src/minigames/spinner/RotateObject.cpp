/*
 * Carries one picture round the carousel and decides what a tap on it does. isRotate gates both:
 * Update moves the picture and OnPointerDown accepts taps just while it is true. A tap that
 * matches a bowl's index stops the ride and hands the transform to the manager; other taps raise
 * the wrong-click event. Trigger contacts at the ring's sides set the mask mode, and
 * ApplySortingOrder derives the drawn order from that mode, isRotate and the order first given.
 */
#include "minigames/spinner/RotateObject.h"

#include <algorithm>
#include <cmath>

#include "minigames/spinner/CarouselOrbit.h"
#include "minigames/spinner/SpinnerWheelManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/gamehost/GameScreenHandler.h"

void RotateObject::Reflect(ClassBuilder<RotateObject>& t) {
    t.Field("spriteIndex", &RotateObject::spriteIndex)
        .Field("rotationSpeed", &RotateObject::rotationSpeed)
        .Range(-720, 720)
        .Field("objcectSprite", &RotateObject::objcectSprite)
        .Field("onWrongClick", &RotateObject::onWrongClick)
        .Field("isRotate", &RotateObject::isRotate)
        .Field("shakeDegrees", &RotateObject::shakeDegrees)
        .Range(0, 90)
        .Field("shakeSeconds", &RotateObject::shakeSeconds)
        .Seconds(5)
        .Field("behindSortingOrder", &RotateObject::behindSortingOrder)
        .Method("EnableTheMovement", &RotateObject::EnableTheMovement)
        .Method("DisableTheMovment", &RotateObject::DisableTheMovment)
        .Method("SetIndexValue", &RotateObject::SetIndexValue)
        .Method("SetSpriteOrder", &RotateObject::SetSpriteOrder)
        .Method("ChangeSortingLayer", &RotateObject::ChangeSortingLayer)
        .Method("Shake", &RotateObject::Shake);
}

void RotateObject::Update() {
    if (!isRotate) return;
    // Scaled by frame time, so the speed is in degrees per second: 45 over a 0.02 s frame turns
    // the picture by -0.9 degrees.
    OrbitAndFaceCamera(GetTransform(), -rotationSpeed * Time::DeltaTime());
    // Must follow the orbit call, which with a main camera sets the rotation afresh, so the swing
    // doesn't add up from frame to frame. Multiplying on the right turns the picture about its own
    // z axis.
    if (_swing != 0)
        GetTransform()->SetRotation(GetTransform()->Rotation() *
                                    glm::angleAxis(glm::radians(_swing), Vector3(0, 0, 1)));
}

void RotateObject::EnableTheMovement() {
    isRotate = true;
    ApplySortingOrder();
}

void RotateObject::DisableTheMovment() {
    isRotate = false;
    ApplySortingOrder();
}

void RotateObject::OnPointerDown(PointerEventData&) {
    // A picture already sent to a bowl ignores further taps.
    if (!isRotate) return;
    SpinnerWheelManager* m = SpinnerWheelManager::Instance();
    if (m && spriteIndex == SpinnerWheelManager::fruit_01) {
        // The ride stops before the move starts, because Update would otherwise go on writing the
        // position. If both bowls share an index, this first branch takes the picture.
        DisableTheMovment();
        m->DOMoveObjectTOPanel1(GetTransform());
    } else if (m && spriteIndex == SpinnerWheelManager::fruit_02) {
        DisableTheMovment();
        m->DOMoveObjectToPanel2(GetTransform());
    } else {
        // Reached also when there is no manager, whatever the index.
        onWrongClick.Invoke();
        if (GameScreenHandler* g = GameScreenHandler::Instance()) g->PlayWrongSound();
    }
}

void RotateObject::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    const std::string& tag = other->Owner()->Tag();
    if (tag == "LeftCollider")
        ChangeSpriteInteractionLayer(SpriteMaskInteraction::None);
    else if (tag == "RightCollider")
        ChangeSpriteInteractionLayer(SpriteMaskInteraction::VisibleOutsideMask);
}

void RotateObject::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (SpriteRenderer* s = objcectSprite.Get()) s->sprite = std::move(sprite);
}

void RotateObject::SetSpriteOrder(int order) {
    _order = order;
    _orderKnown = true;
    ApplySortingOrder();
}

// Reads isRotate and the mask mode, so callers change those first and then call this.
void RotateObject::ApplySortingOrder() {
    SpriteRenderer* s = objcectSprite.Get();
    if (!s) return;
    // The content's order is saved before it can be lowered; read later, a lowered value would
    // pass for the original.
    if (!_orderKnown) _order = s->sortingOrder, _orderKnown = true;
    const bool behind = isRotate && s->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask;
    // With a given order of 12 and behindSortingOrder 7, the picture draws at 7 behind the animal
    // and at 12 again in front or once it stops; a given order of 5 stays 5.
    s->sortingOrder = behind ? std::min(_order, behindSortingOrder) : _order;
}

void RotateObject::ChangeSortingLayer(const std::string& layer) {
    if (SpriteRenderer* s = objcectSprite.Get()) s->sortingLayerName = layer;
}

int RotateObject::SortingOrderOfSprite() const {
    const SpriteRenderer* s = objcectSprite.Get();
    return !s ? 0 : _orderKnown ? _order : s->sortingOrder;
}

void RotateObject::ChangeSpriteInteractionLayer(SpriteMaskInteraction interaction) {
    if (SpriteRenderer* s = objcectSprite.Get()) s->maskInteraction = interaction;
    ApplySortingOrder();
}

void RotateObject::Shake() {
    const float degrees = shakeDegrees;
    // Time runs linearly from 0 to 1 while the sine makes three full swings under a shrinking
    // factor. At t = 1/12 the sine peaks at 1, giving 18 * 11/12 = 16.5 degrees. The end is forced
    // to exactly 0, so Update skips the extra turn.
    Tween::Float(Owner(), 0.f, 1.f, shakeSeconds, [this, degrees](float t) {
        _swing = t >= 1 ? 0 : degrees * std::sin(t * 6.2831853f * 3) * (1 - t);
    }).SetEase("Linear");
}
