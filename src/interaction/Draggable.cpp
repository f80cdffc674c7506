/*
 * Runs one drag from press to release. A press records the object's local position, rotation and
 * scale and its offset from the pointer; drag events tween it after the pointer, and the release
 * tests the overlapped containers and raises the accepted or the refused event. Awake subscribes
 * the reset to the refused event, so a refused drop goes on to ResetPosition. _isPointerDown ties
 * drags and releases to a press that was taken, and isDraggable shuts touches out during the way
 * back.
 */
#include "interaction/Draggable.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "interaction/Container.h"
#include "interaction/SpriteRendererGroup.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "shell/gamehost/GameScreenHandler.h"

ENUM_NAMES(Draggable::ObjectResetType, {"None", Draggable::ObjectResetType::None},
           {"ResetPosition", Draggable::ObjectResetType::ResetPosition},
           {"ShakeAndResetPosition", Draggable::ObjectResetType::ShakeAndResetPosition})
ENUM_NAMES(Draggable::HoverType, {"None", Draggable::HoverType::None},
           {"Forceps", Draggable::HoverType::Forceps}, {"TimerOnHover", Draggable::HoverType::TimerOnHover})

void Draggable::Reflect(ClassBuilder<Draggable>& t) {
    t.Base<Entity>()
        .Field("dragDelay", &Draggable::dragDelay)
        .Field("isDraggable", &Draggable::isDraggable)
        .Field("onIncorrectHandle", &Draggable::onIncorrectHandle)
        .Field("hoverType", &Draggable::hoverType)
        .Field("onPointerDownEvent", &Draggable::onPointerDownEvent)
        .Field("onDragEvent", &Draggable::onDragEvent)
        .Field("onCorrectHandledEvent", &Draggable::onCorrectHandledEvent)
        .Field("onIncorrectHandledEvent", &Draggable::onIncorrectHandledEvent)
        .Field("onPointerUpEvent", &Draggable::onPointerUpEvent)
        .Field("onHoverEvent", &Draggable::onHoverEvent)
        .Field("shouldScale", &Draggable::shouldScale)
        .Field("draggingScale", &Draggable::draggingScale)
        .Field("scalingDuration", &Draggable::scalingDuration)
        .Field("scalingEase", &Draggable::scalingEase)
        .Field("shouldRotate", &Draggable::shouldRotate)
        .Field("rotationAngle", &Draggable::rotationAngle)
        .Field("rotationDuration", &Draggable::rotationDuration)
        .Field("rotationEase", &Draggable::rotationEase)
        .Field("boundingBox", &Draggable::boundingBox)
        .Field("activeSortingLayer", &Draggable::activeSortingLayer)
        .Field("defaultSoritinLayer", &Draggable::defaultSoritinLayer)
        .Method("SetIsDraggable", &Draggable::SetIsDraggable)
        .Method("ResetPosition", static_cast<void (Draggable::*)(float)>(&Draggable::ResetPosition))
        .Method("SetDefaultSortingLayer", &Draggable::SetDefaultSortingLayer);
}

void Draggable::Awake() {
    Entity::Awake();
    onIncorrectHandledEvent.AddListener(Ref<Object>(this),
                                        [this] { ResetPosition(onIncorrectHandle, 0.5f); });
    // Entity::Awake has to run first, since it fills touchCollider2D. The box is shrunk by half
    // the collider's size on each side: a box from x = 0 to 10 and a collider 2 wide leave 1 to 9.
    // The size stops at zero because std::clamp needs a lower limit no higher than the upper one.
    if (boundingBox && touchCollider2D) {
        Rect box = boundingBox->Bounds();
        Rect own = touchCollider2D->Bounds();
        float hx = own.width / 2, hy = own.height / 2;
        _bounds = Rect{box.x + hx, box.y + hy, std::max(0.f, box.width - 2 * hx),
                       std::max(0.f, box.height - 2 * hy)};
        _hasBounds = true;
    }
}

void Draggable::Start() {
    _camera = Camera::Main();
    // Awake has already measured the box, and Target works from the stored rectangle.
    if (boundingBox) boundingBox->SetEnabled(false);
    _spriteRendererGroup = GetComponent<SpriteRendererGroup>();
    if (!_spriteRendererGroup) {
        _spriteRendererGroup = Owner()->AddComponent<SpriteRendererGroup>();
        _spriteRendererGroup->PopulateSpriteRenderersWithChildren();
    }
}

// Null until Start has found or added the group.
SpriteRendererGroup* Draggable::GetSpriteRendererGroup() const {
    return _spriteRendererGroup.Get();
}

Camera* Draggable::EventCamera() {
    if (!_camera) _camera = Camera::Main();
    return _camera.Get();
}

void Draggable::SetSortingOrder(int order) {
    if (auto* group = GetComponent<SortingGroup>()) group->sortingOrder = order;
}

Vector3 Draggable::Target(const PointerEventData& e) {
    Camera* cam = EventCamera();
    Vector3 world = cam ? cam->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vector3(e.position, 0);
    // With the object at x = 3 and the press at x = 2.5 the offset is 0.5, so a pointer at 4 aims
    // at 4.5 before the clamp.
    Vector3 target = world + _posDelta;
    if (_hasBounds) {
        target.x = std::clamp(target.x, _bounds.xMin(), _bounds.xMax());
        target.y = std::clamp(target.y, _bounds.yMin(), _bounds.yMax());
    }
    return target;
}

void Draggable::OnPointerDown(PointerEventData& e) {
    if (!isDraggable || _placing) return;
    _isPointerDown = true;
    SetSortingOrder(activeSortingLayer);
    Transform* t = GetTransform();
    // The pose must be recorded before the tweens below change it, because the reset returns to
    // it.
    _initialRotation = t->EulerAngles().z;
    _initialPos = t->LocalPosition();
    _initialScale = t->LocalScale();
    Camera* cam = EventCamera();
    Vector3 world = cam ? cam->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vector3(e.position, 0);
    _posDelta = t->Position() - world;
    onPointerDownEvent.Invoke();
    if (shouldRotate) Tween::Rotate(t, Vector3(0, 0, rotationAngle), rotationDuration).SetEase(rotationEase);
    if (shouldScale)
        Tween::Scale(t, Vector3(draggingScale, draggingScale, 1), scalingDuration).SetEase(scalingEase);
}

void Draggable::OnDrag(PointerEventData& e) {
    if (!isDraggable || !_isPointerDown) return;
    onDragEvent.Invoke();
    // The flag is cleared on release, so the pick sound plays once per press, at the first drag
    // event and not at the press itself.
    if (!_isDragStart) {
        _isDragStart = true;
        if (GameScreenHandler* host = GameScreenHandler::Instance()) host->PlayPickSound();
    }
    Tween::Move(GetTransform(), Target(e), dragDelay * 0.5f).SetEase(Ease::OutBack);
    // Containers are asked during the drag too, so one may accept before the release. Forceps
    // raises onHoverEvent when that happens; TimerOnHover runs the same test without the event.
    if (hoverType != HoverType::None) RunDropTest(hoverType == HoverType::Forceps);
}

void Draggable::OnPointerUp(PointerEventData& e) {
    if (!isDraggable || !_isPointerDown) return;
    _isPointerDown = false;
    _isDragStart = false;
    // Stops the tweens of the drag. This has to come before the drop test, or it would also stop a
    // move that an accepting container starts on this object.
    Tweens::Kill(Owner());
    Tween::Move(GetTransform(), Target(e), dragDelay * 0.5f).SetEase(Ease::Linear);
    // The listeners may destroy this object; keep what is needed after them.
    Ref<Draggable> self(this);
    const bool accepted = RunDropTest(false);
    onPointerUpEvent.Invoke();
    if (!self) return;
    if (accepted)
        onCorrectHandledEvent.Invoke();
    else
        onIncorrectHandledEvent.Invoke();
}

bool Draggable::RunDropTest(bool raiseHover) {
    // Without an interaction collider a release counts as refused.
    if (!interactionCollider2D) return false;
    std::vector<Collider2D*> hits;
    interactionCollider2D->OverlapCollider(contactFilter2D, hits);
    // A container runs its own code when asked and may destroy objects, so the hits are held as
    // references that are checked again on each turn.
    std::vector<Ref<Collider2D>> found(hits.begin(), hits.end());
    Transform* own = GetTransform();
    for (const Ref<Collider2D>& c : found) {
        if (!c) continue;
        Transform* t = c->GetTransform();
        // Once stored under a container this object's own colliders lie in its drop zone's
        // tree; they must never make it accept itself.
        if (t == own || t->IsChildOf(own)) continue;
        // The container is looked up on the parent of the hit collider, since an interaction
        // collider is normally a child of the object it serves.
        Transform* parent = t->Parent();
        if (!parent) continue;
        auto* container = parent->Owner()->GetComponent<Container>();
        if (!container || !container->IsActiveAndEnabled()) continue;
        if (container->OnHandlingObject(this)) {
            if (raiseHover) onHoverEvent.Invoke();
            return true;
        }
    }
    return false;
}

void Draggable::ResetPosition(float duration) {
    ResetPosition(onIncorrectHandle, duration);
}

void Draggable::ResetPosition(ObjectResetType resetType, float duration) {
    // Set before the tweens start: a press on the way back would record a half-way pose as the one
    // to return to.
    isDraggable = false;
    Transform* t = GetTransform();
    switch (resetType) {
        case ObjectResetType::ShakeAndResetPosition:
            Tweens::Kill(Owner());
            // The glide starts when the shake ends, so 0.5 s of shaking and the 0.5 s passed by
            // the refused-drop listener take about 1 s. The callback holds a reference because the
            // object may be gone by then.
            Tween::PunchRotation(t, {0, 0, 30}, 0.5f, 10, 5)
                .SetEase(Ease::InOutSine)
                .OnComplete([self = Ref<Draggable>(this), duration] {
                    if (self) self->GlideBack(duration);
                });
            break;
        case ObjectResetType::ResetPosition:
            Tweens::Kill(Owner());
            GlideBack(duration);
            break;
        default:
            // There is no move in this case; just the scale and the tilt go back.
            if (shouldScale) Tween::Scale(t, _initialScale, scalingDuration).SetEase(scalingEase);
            if (shouldRotate)
                Tween::Rotate(t, Vector3(0, 0, _initialRotation), rotationDuration).SetEase(rotationEase);
            break;
    }
}

void Draggable::GlideBack(float duration) {
    Transform* t = GetTransform();
    if (shouldRotate)
        Tween::Rotate(t, Vector3(0, 0, _initialRotation), rotationDuration).SetEase(rotationEase);
    // The object takes touches again, and goes back to its resting order, when the last of the
    // move and the scale ends (with the defaults both take 0.5 s and the order would otherwise
    // stay at the held one).
    auto pending = std::make_shared<int>(shouldScale ? 2 : 1);
    // Each tween gets its own copy of this lambda, so the count is shared through the pointer.
    // With scaling it starts at 2: the first tween to end makes it 1 and returns, the second makes
    // it 0 and settles.
    auto settle = [self = Ref<Draggable>(this), pending] {
        if (--*pending > 0 || !self) return;
        self->SetSortingOrder(self->defaultSoritinLayer);
        self->isDraggable = true;
    };
    // A local move, like the recorded position, so the object finds its place again under a parent
    // that has moved meanwhile.
    Tween::LocalMove(t, _initialPos, duration).SetEase(Ease::InOutSine).OnComplete(settle);
    if (shouldScale) Tween::Scale(t, _initialScale, scalingDuration).SetEase(scalingEase).OnComplete(settle);
}
