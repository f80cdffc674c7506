/*
 * Turns anchors, pivot, size delta and anchored position into a cached size and a local position.
 * The setters store their value and run Apply, which recomputes both from the parent's rectangle
 * and passes a size change down to child rectangles. Moves made from outside take the opposite
 * path: OnTransformChanged compares the local position with the last one written here and folds
 * the difference into the anchored position. Both paths rely on _written and _parentId matching
 * the last Apply.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRoles.h"

namespace {
Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

// The role check is what makes the static_cast valid, so that role must belong to RectTransform
// objects only.
Rect RectTransform::ParentRect() const {
    Transform* p = Parent();
    if (HasRole(p, kRectTransformRole)) return static_cast<RectTransform*>(p)->GetRect();
    return {};
}

// Uses the size cached by the last Apply. With size 100 and pivot 0.5 an axis runs from -50 to 50;
// with pivot 1 it runs from -100 to 0.
Rect RectTransform::GetRect() const {
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

void RectTransform::Apply() {
    Rect pr = ParentRect();
    Vector2 parentSize{pr.width, pr.height};
    Vector2 oldSize = _size;
    // A parent 200 wide with anchors 0 and 1 and a size delta of -20 gives a width of 180. With
    // equal anchors the parent's size drops out and the delta is the whole size.
    _size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    // The reference is the point between the anchors picked by the pivot. For a parent spanning
    // -100 to 100, anchors 0 and 1 and pivot 0.5 give -100 + 200 * 0.5 = 0.
    Vector2 reference = Vector2(pr.x, pr.y) + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    Vector2 p = reference + _anchoredPosition;
    Transform* parent = Parent();
    _parentId = parent ? parent->Id() : ObjectId{};
    _written = p;
    Vector3 lp = LocalPosition();
    // The flag makes OnTransformChanged ignore this write, which would otherwise be handled as a
    // move from outside. The z is passed through unchanged.
    _applying = true;
    if (lp.x != p.x || lp.y != p.y) SetLocalPosition({p.x, p.y, lp.z});
    _applying = false;
    UILayout::SetDirty();
    // Children's local positions are relative to our pivot, so only a new size moves them.
    if (oldSize == _size) return;
    if (SceneObject* o = Owner())
        for (auto& child : o->Children())
            if (HasRole(child->GetTransform(), kRectTransformRole))
                static_cast<RectTransform*>(child->GetTransform())->Apply();
}

void RectTransform::OnTransformChanged() {
    if (_applying) return;
    Transform* parent = Parent();
    ObjectId pid = parent ? parent->Id() : ObjectId{};
    Vector2 lp = XY(LocalPosition());
    // After a parent change, an unchanged local position means the anchored position still holds,
    // and Apply places it in the new parent.
    if (!(pid == _parentId)) {
        if (lp != _written) {
            // Moved into the new parent keeping its world place: the anchors follow the new parent.
            Rect pr = ParentRect();
            Vector2 parentSize{pr.width, pr.height};
            _size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
            Vector2 reference =
                Vector2(pr.x, pr.y) + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
            _anchoredPosition = lp - reference;
        }
        Apply();
        return;
    }
    // Same parent, so someone moved the local position directly. If 10 was written and 15 is
    // found, the anchored position grows by 5, and the next Apply arrives at 15 again instead of
    // undoing the move.
    if (lp != _written) {
        _anchoredPosition += lp - _written;
        _written = lp;
    }
    UILayout::SetDirty();
}

void RectTransform::OnEnable() {
    UILayout::SetDirty();
}
void RectTransform::OnDisable() {
    UILayout::SetDirty();
}
void RectTransform::OnDestroy() {
    UILayout::SetDirty();
}

// Anchored position and size delta stay as they are, so moving an anchor can move and resize the
// rectangle.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Apply();
    // A new pivot moves the rectangle's origin under the children even at the same size.
    if (SceneObject* o = Owner())
        for (auto& child : o->Children())
            if (HasRole(child->GetTransform(), kRectTransformRole))
                static_cast<RectTransform*>(child->GetTransform())->Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == AnchoredPosition()) return;
    _anchoredPosition = v;
    Apply();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta * _pivot;
}
Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 0, going from -50 to -30 gives d = 20, size delta 80 and position 10,
// so OffsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - OffsetMin();
    _sizeDelta -= d;
    _anchoredPosition += d * (Vector2(1, 1) - _pivot);
    Apply();
}

// The mirror case: weighting the shift by the pivot keeps OffsetMin where it was.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - OffsetMax();
    _sizeDelta += d;
    _anchoredPosition += d * _pivot;
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (Vector3& v : c) v = TransformPoint(v);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = _sizeDelta;
    // Removes the part the anchors already span: a size of 150 in a parent of 200 with anchors 0
    // and 1 needs a delta of -50.
    sd[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = far ? 1.f : 0.f;
    Vector2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    amin[i] = amax[i] = anchor;
    sd[i] = size;
    // Places the pivot so that the near side lies `inset` from the edge. On the right edge, inset
    // 10, size 50 and pivot 0.5 give -35, so the rectangle covers -60 to -10 from that edge.
    ap[i] = far ? -inset - size * (1 - _pivot[i]) : inset + size * _pivot[i];
    // The fields are written directly so that one Apply sees them all, with no layout from a
    // half-changed set.
    _anchorMin = amin;
    _anchorMax = amax;
    _sizeDelta = sd;
    _anchoredPosition = ap;
    Apply();
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    Vector3 local = InverseTransformPoint(world);
    return GetRect().Contains({local.x, local.y});
}

void RectTransform::Reflect(ClassBuilder<RectTransform>& t) {
    // Setters are registered, so a value written through them also runs Apply. The offsets are
    // worked out from the pivot, size delta and position held at that moment, so the order of
    // assignment matters.
    t.Base<Transform>()
        .Property("anchorMin", &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Property("offsetMin", &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::SetOffsetMax);
}
