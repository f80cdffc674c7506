/*
 * Moves the soap or the towel with the pointer and decides where it goes on release. A press
 * stores the offset between object and pointer, drags tween towards the pointer plus that offset,
 * and the release asks the manager whether the stage is done before the object leaves play or
 * slides back to rest. Separately, contact with a collider tagged Player switches the rubbing
 * sound on and off.
 */
#include "minigames/bath/ObjectMovement.h"

#include <algorithm>

#include "interaction/ScreenBoundsManager.h"
#include "minigames/bath/BathTheAnimalManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

void ObjectMovement::Reflect(ClassBuilder<ObjectMovement>& t) {
    t.Field("dragDelay", &ObjectMovement::dragDelay)
        .Seconds(5)
        .Field("bathRoomObject", &ObjectMovement::bathRoomObject)
        .Field("OnObjectPointerDown", &ObjectMovement::OnObjectPointerDown)
        .Field("OnPointerDrag", &ObjectMovement::OnPointerDrag)
        .Field("OnObjectPointerUp", &ObjectMovement::OnObjectPointerUp)
        .Field("objectSound", &ObjectMovement::objectSound);
}

void ObjectMovement::Start() {
    thisTransform = GetTransform();
    _camera = Camera::Main();
    // A screen half height of 5 gives a limit of -3.5, which Target applies in the parent's space.
    _lowestValidYValue = 1.5f - ScreenBoundsManager::GetScreenHalfHeight();
}

// The pointer plus the grab offset, kept above the bottom strip of the activity's own space.
Vector3 ObjectMovement::Target(const PointerEventData& e) {
    if (!_camera) _camera = Camera::Main();
    Vector3 world =
        _camera ? _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vector3(e.position, 0);
    world += _posDelta;
    Transform* space = GetTransform()->Parent();
    if (!space) {
        world.y = std::max(world.y, _lowestValidYValue);
        return world;
    }
    // The limit is a local height, so the point is clamped in the parent's space and then turned
    // back into the world position that Tween::Move takes.
    Vector3 local = space->InverseTransformPoint(world);
    local.y = std::max(local.y, _lowestValidYValue);
    return space->TransformPoint(local);
}

void ObjectMovement::OnPointerDown(PointerEventData& e) {
    BathTheAnimalManager* m = BathTheAnimalManager::Instance();
    if (!m) return;
    _held = true;
    // An object grabbed while already over the animal gets no new trigger entry, so the sound has
    // to start here.
    if (isTriggerEnter) m->PlaySound(objectSound);
    m->isObjectDragging = true;
    OnObjectPointerDown.Invoke();
    if (!_camera) _camera = Camera::Main();
    Vector3 world =
        _camera ? _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vector3(e.position, 0);
    // With the object at x 2 and the pointer at 1.5 the offset is 0.5, so the object does not jump
    // to the finger.
    _posDelta = GetTransform()->Position() - world;
    _posDelta.z = 0;
}

void ObjectMovement::OnDrag(PointerEventData& e) {
    if (!_held) return;
    OnPointerDrag.Invoke();
    Tween::Move(GetTransform(), Target(e), dragDelay * 0.5f).SetEase(Ease::OutBack);
}

void ObjectMovement::OnPointerUp(PointerEventData& e) {
    BathTheAnimalManager* m = BathTheAnimalManager::Instance();
    if (!_held || !m) return;
    _held = false;
    // The regions' Dry routine reads this flag and ends once the towel is let go.
    m->isObjectDragging = false;
    if (isTriggerEnter) m->StopSound();
    OnObjectPointerUp.Invoke();
    Transform* t = GetTransform();
    Tweens::Kill(t);
    Tween::Move(t, Target(e), dragDelay * 0.5f).SetEase(Ease::Linear);
    const bool done = bathRoomObject == BathRoomObjects::Soap ? m->foamActionDone : m->wippingDone;
    if (done) {
        if (bathRoomObject == BathRoomObjects::Soap)
            m->MoveSoapToFinalPosition();
        else
            m->OnTowelReleased();
        return;
    }
    const Vector2 rest =
        bathRoomObject == BathRoomObjects::Soap ? m->GetSoapInitialPosition() : m->GetTowelInitialPosition();
    // The short move towards the pointer is dropped here, so that it does not compete with the
    // slide back to rest.
    Tweens::Kill(t);
    Tween::LocalMove(t, Vector3(rest.x, rest.y, t->LocalPosition().z),
                     BathTheAnimalManager::TIME_FOR_MOVEMENTS)
        .SetEase(Ease::Linear);
}

void ObjectMovement::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->Owner()->CompareTag("Player")) return;
    isTriggerEnter = true;
    if (BathTheAnimalManager* m = BathTheAnimalManager::Instance()) m->PlaySound(objectSound);
}

void ObjectMovement::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->Owner()->CompareTag("Player")) return;
    isTriggerEnter = false;
    if (BathTheAnimalManager* m = BathTheAnimalManager::Instance()) m->StopSound();
}
