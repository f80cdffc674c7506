/*
 * Moves a content rectangle inside a view in answer to drags, glides and direct position requests.
 * UpdateBounds measures both rectangles in the view's local space, and CalculateOffset tells from
 * those bounds how far the content must move to leave no gap at an edge. OnDrag positions the
 * content from where the drag began, while LateUpdate runs the spring and the glide, tracks
 * velocity during a drag and reports changes. The bounds are a snapshot, so they must be refreshed
 * after layout or content moves and before an offset is computed.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UILayout.h"

namespace {
// How far content moves when pulled `over` past its edge: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but does not pass it. In a view of 100, a pull of 50 gives
    // about 21.6 and a pull of 100 about 35.5.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` (the usual game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower limit keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which keeps the spring stable on long frames.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; the value then lands on
    // the target and the velocity becomes 0, so the spring does not swing back.
    if ((originalTo - current > 0) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}
}  // namespace

// Null when no viewport is set and this object's own transform is not a rectangle.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollRect::Start() {
    if (!content) LogSink::Warning("ScrollRect on '" + Name() + "' has no content to scroll");
}

void ScrollRect::OnEnable() {
    UILayout::SetDirty();
}

// Drops the drag and the glide, so the view is at rest when it is enabled again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    Rect vr = view->GetRect();
    _viewBounds = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    if (!c) {
        _contentBounds = {};
        return;
    }
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // All four corners are needed, because a rotated or scaled content can have its extremes at
    // any of them.
    for (Vector3 w : c->GetWorldCorners()) {
        Vector3 l = view->InverseTransformPoint(w);
        lo = glm::min(lo, Vector2(l.x, l.y));
        hi = glm::max(hi, Vector2(l.x, l.y));
    }
    // Content smaller than the view counts as view-sized, held at its pivot, so a short list
    // rests at its pivot's end instead of drifting.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    Vector2 viewSize = _viewBounds.Size();
    Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            // Say the view spans -300 to 0 and a list 100 tall with pivot 1 sits at its top. The
            // excess is 200, the centre goes from -50 to -150 and the size becomes 300, so the
            // bounds equal the view and no correction follows.
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    _contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction needed if the content were moved by `delta`, without moving it. As the
// bounds are at least view-sized, a gap can open on only one side of an axis; the 0.001 tolerance
// absorbs rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.min + delta, max = _contentBounds.max + delta;
    if (horizontal) {
        float minOffset = _viewBounds.min.x - min.x, maxOffset = _viewBounds.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = _viewBounds.min.y - min.y, maxOffset = _viewBounds.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->AnchoredPosition();
    // A locked axis keeps its present value, so callers may pass a full position.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        // Keeps the bounds in step with the move, for code that reads them next.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // The zero stands if the conversion fails, since that leaves its output untouched.
    _pointerStartLocal = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, _pointerStartLocal);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so rounding and edge
    // resistance do not accumulate.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // First puts the content exactly at the edge, then the elastic case gives back part of the
    // pull. Pulled 50 too far in a view of 100, the offset is -50 and the content ends about 21.6
    // past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity gathered during the drag is kept; LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Pending layout has to be settled first, or the bounds would be measured from old sizes.
    UILayout::RebuildIfDirty();
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    // A zero time step would divide by zero in the velocity estimate below.
    if (dt > 0) {
        if (!_dragging && (offset != Vector2(0, 0) || _velocity != Vector2(0, 0))) {
            Vector2 position = c->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Outside the edges the spring takes over from the glide, even with inertia off.
                // Speeds below 1 unit per second are cut to 0 in both cases so that motion ends.
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    _velocity[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 falls to about 819 after 0.1 s and to 135 after a
                    // full second.
                    _velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(_velocity[axis]) < 1) _velocity[axis] = 0;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - c->AnchoredPosition());
            // The bounds still describe the old position up to here, which is why the clamp above
            // passes the planned move as a delta.
            SetContentAnchoredPosition(position);
        }
        if (_dragging && inertia) {
            // Must run before UpdatePrevData replaces the previous position. Blending smooths
            // jerky input: in a 0.02 s frame a move of 10 means 500 per second, of which 20% is
            // taken in. Holding still lets the velocity fade.
            Vector2 v = (c->AnchoredPosition() - _prevPosition) / dt;
            _velocity = glm::mix(_velocity, v, std::min(1.f, dt * 10));
        }
    }
    if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        c->AnchoredPosition() != _prevPosition) {
        // Stored before the listeners run, so content moved by a listener still differs from the
        // stored state and is reported on the next LateUpdate.
        UpdatePrevData();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.Get()) _prevPosition = c->AnchoredPosition();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

float ScrollRect::NormalizedAlong(int axis) {
    UpdateBounds();
    float content = _contentBounds.Size()[axis], view = _viewBounds.Size()[axis];
    // Nothing is hidden here, so the ratio below would divide by about zero; the answer is one end
    // or the other.
    if (content <= view + 0.001f)
        return _viewBounds.min[axis] > _contentBounds.min[axis] + 0.001f ? 1.f : 0.f;
    // With content 300 and view 100, a content edge 50 below the view's edge gives 50 / 200 =
    // 0.25. Content stretched past an edge gives values outside 0 to 1.
    return (_viewBounds.min[axis] - _contentBounds.min[axis]) / (content - view);
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedAlong(0);
}
float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedAlong(1);
}
Vector2 ScrollRect::NormalizedPosition() {
    return {NormalizedAlong(0), NormalizedAlong(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UILayout::RebuildIfDirty();
    UpdateBounds();
    float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // The inverse of NormalizedAlong: 0.25 with 200 hidden puts the content's lower edge 50 below
    // the view's. The value is not clamped, and content no larger than the view has nothing
    // hidden, so any value gives the same place.
    float contentMin = _viewBounds.min[axis] - value * hidden;
    Vector2 p = c->AnchoredPosition();
    float target = p[axis] + contentMin - _contentBounds.min[axis];
    // Differences up to 0.01 are ignored, so writing back the current value neither moves the
    // content nor stops its glide.
    if (std::fabs(p[axis] - target) > 0.01f) {
        p[axis] = target;
        // Bypasses SetContentAnchoredPosition, so this also works on an axis locked against
        // dragging. Listeners hear of it from LateUpdate.
        c->SetAnchoredPosition(p);
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::Reflect(ClassBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}
