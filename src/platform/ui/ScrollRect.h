#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/EventHandlers.h"

class RectTransform;
template <class T>
class ClassBuilder;

enum class MovementType { Unrestricted, Elastic, Clamped };
ENUM_NAMES(MovementType, {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
           {"Clamped", MovementType::Clamped})

// A scroll view: dragging moves `content` inside `viewport` (this object's rectangle when not
// set). Past the content's edges an elastic view stretches with resistance and springs back
// (in about `elasticity` seconds); a clamped one stops at the edge. Let go, it keeps gliding and
// slows down by `decelerationRate` per second. Timing uses unscaled time.
//
// normalizedPosition is (0, 0) at the lower-left end of the content and (1, 1) at the upper-right.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vector2> onValueChanged;

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    RectTransform* ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(ClassBuilder<ScrollRect>& t);

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedAlong(int axis);
    void UpdatePrevData();

    Bounds _viewBounds, _contentBounds, _prevViewBounds, _prevContentBounds;
    Vector2 _velocity{0, 0};
    Vector2 _pointerStartLocal{0, 0};
    Vector2 _contentStartPosition{0, 0};
    Vector2 _prevPosition{0, 0};
    bool _dragging = false;
};
