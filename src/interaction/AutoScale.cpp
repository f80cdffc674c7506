/*
 * Scales an object uniformly from the camera's visible size, in a routine begun by Start. The
 * order is measure (only with a box collider, and one frame long), Apply, then Anchor.
 */
#include "interaction/AutoScale.h"

#include <algorithm>

#include "interaction/AnchorToSide.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

void AutoScale::Reflect(ClassBuilder<AutoScale>& t) {
    t.Field("_size", &AutoScale::_size)
        .Field("_getSizeFromBoxCollider", &AutoScale::_getSizeFromBoxCollider)
        .Field("_boxCollider", &AutoScale::_boxCollider)
        .Field("_matchWidthOrHeight", &AutoScale::_matchWidthOrHeight)
        .Field("_scalePercent", &AutoScale::_scalePercent)
        .Field("_minScale", &AutoScale::_minScale)
        .Field("_maxScale", &AutoScale::_maxScale);
}

float AutoScale::ScaleFor(Vector2 size, float w, float h, float match, float percent, float minScale,
                          float maxScale) {
    if (!(size.x > 0) || !(size.y > 0)) return minScale;
    // A match of 0 takes the width ratio, 1 the height ratio. For a 20 x 20 size in a 16 x 10 view
    // these are 0.8 and 0.5, and match 0.5 gives 0.65 before percent and the limits.
    const float fw = w / size.x, fh = h / size.y, t = std::clamp(match, 0.f, 1.f);
    // std::clamp needs an upper limit not below the lower one, so a maxScale under minScale counts
    // as minScale.
    return std::clamp(percent * (fw + (fh - fw) * t), minScale, std::max(minScale, maxScale));
}

void AutoScale::Start() {
    StartRoutine(ScaleAndAnchor());
}

Routine AutoScale::ScaleAndAnchor() {
    if (_getSizeFromBoxCollider && _boxCollider) {
        // Scale 1 comes first, or the object's current scale would count into the measured bounds.
        GetTransform()->SetLocalScale({1, 1, 1});
        co_await Wait::NextFrame();
        // The collider may be destroyed during the wait; the object is then neither scaled nor
        // anchored here.
        if (!_boxCollider) co_return;
        Rect b = _boxCollider->Bounds();
        _size = {b.width, b.height};
    }
    Apply();
    // Anchored after the scale, so an edge-anchored object's half size is its final one.
    if (auto* anchor = GetComponent<AnchorToSide>()) anchor->Anchor();
}

void AutoScale::Apply() {
    Camera* cam = Camera::Main();
    if (!cam) return;
    const float h = 2 * cam->orthographicSize, w = h * cam->Aspect();
    _scaleValue = ScaleFor(_size, w, h, _matchWidthOrHeight, _scalePercent, _minScale, _maxScale);
    GetTransform()->SetLocalScale({_scaleValue, _scaleValue, _scaleValue});
}
