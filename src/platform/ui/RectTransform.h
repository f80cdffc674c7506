#pragma once
#include <array>

#include "platform/core/Transform.h"

template <class T>
class ClassBuilder;

// A transform laid out inside its parent's rectangle. The anchors are fractions of the parent
// rectangle; the pivot is the point of this rectangle that sits at the anchored position; the
// size is the anchors' span plus sizeDelta. Parents that are not rectangles (and roots) count as
// a zero-sized rectangle at their origin, which is how the canvas root is placed.
//
// The anchored position is what stays put when the parent is resized or the object is
// re-parented; the local position is derived from it. Code that moves the local or world position
// directly (tweens, SetParent keeping the world position) moves the anchored position with it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    // The corners relative to the anchors: lower-left and upper-right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // This rectangle in its own local space (x = -pivot.x * width).
    Rect GetRect() const;
    Vector2 Size() const { return _size; }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this rectangle to one edge of the parent, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Whether a world point falls inside this rectangle (projected along the local z axis).
    bool ContainsWorldPoint(Vector3 world) const;

    static void Reflect(ClassBuilder<RectTransform>& t);

protected:
    void OnTransformChanged() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Rect ParentRect() const;
    // Writes the local position from the anchors and, if this rectangle changed size, re-places
    // the child rectangles, which depend on it.
    void Apply();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _size{100, 100};
    Vector2 _written{0, 0};  // the local x, y this class last wrote
    ObjectId _parentId;      // the parent the local position was computed against
    bool _applying = false;
};
