#pragma once
#include "interaction/Entity.h"
#include "platform/anim/Ease.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

class BoxCollider2D;
class Camera;
class SpriteRendererGroup;

// Follows the finger while pressed, may grow and tilt while held, and on release asks the
// containers its interaction collider overlaps to take it. A refused drop sends it back to
// where it was picked up (shaking first, by default); during the way back it takes no touches.
//
//   idle -> pressed -> dragging -> released -> accepted (under the container, still draggable)
//                                           -> refused -> resetting (not draggable) -> idle
class Draggable : public Entity, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class ObjectResetType { None = 0, ResetPosition = 1, ShakeAndResetPosition = 2 };
    enum class HoverType { None = 0, Forceps = 1, TimerOnHover = 2 };

    float dragDelay = 0.6f;
    bool isDraggable = true;
    ObjectResetType onIncorrectHandle = ObjectResetType::ShakeAndResetPosition;
    HoverType hoverType = HoverType::None;
    ::Event<> onPointerDownEvent;
    ::Event<> onDragEvent;
    ::Event<> onCorrectHandledEvent;
    ::Event<> onIncorrectHandledEvent;
    ::Event<> onPointerUpEvent;
    ::Event<> onHoverEvent;
    bool shouldScale = false;
    float draggingScale = 1;
    float scalingDuration = 0.5f;
    Ease scalingEase = Ease::InOutCubic;
    bool shouldRotate = false;
    float rotationAngle = 1;
    float rotationDuration = 0.5f;
    Ease rotationEase = Ease::InOutCubic;
    Ref<BoxCollider2D> boundingBox;
    Ref<Camera> _camera;
    Vector3 _initialPos{0, 0, 0};
    float _initialRotation = 0;
    Vector3 _posDelta{0, 0, 0};
    Ref<SpriteRendererGroup> _spriteRendererGroup;
    Rect _bounds;
    bool _hasBounds = false;
    Vector3 _initialScale{1, 1, 1};
    bool _isPointerDown = false;
    bool _isDragStart = false;
    int activeSortingLayer = 25;
    int defaultSoritinLayer = 20;

    void Awake() override;
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    bool IsDraggable() const { return isDraggable; }
    void SetIsDraggable(bool value) { isDraggable = value; }
    Vector3 InitialPos() const { return _initialPos; }
    void SetInitialPos(Vector3 p) { _initialPos = p; }
    SpriteRendererGroup* GetSpriteRendererGroup() const;

    void ResetPosition(float duration);
    void ResetPosition(ObjectResetType resetType, float duration);
    // Kept for the containers that call it when their placement ends; the held order stays.
    void SetDefaultSortingLayer() {}

    // A container's placement move is under way: the object takes no press until it ends, so a
    // grab in mid-flight cannot stop the move and strand the object between its slots.
    void SetPlacing(bool placing) { _placing = placing; }
    bool IsPlacing() const { return _placing; }

    // The containers under the interaction collider, asked in the physics query's order until
    // one accepts. Colliders of this object and its own children never count.
    bool RunDropTest(bool raiseHover);

    static void Reflect(ClassBuilder<Draggable>& t);

private:
    Vector3 Target(const PointerEventData& e);
    Camera* EventCamera();
    void GlideBack(float duration);
    void SetSortingOrder(int order);

    bool _placing = false;
};
