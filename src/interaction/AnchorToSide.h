#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

class BoxCollider2D;

// Puts an object at an edge, a corner or the centre of what the main camera shows, with an offset
// in world units; with a box collider the object's own half size keeps it wholly on screen.
// The camera is taken to sit at the origin.
class AnchorToSide : public Component {
public:
    enum class AnchorX { Left = 0, Center = 1, Right = 2 };
    enum class AnchorY { Top = 0, Middle = 1, Bottom = 2 };

    AnchorX _anchorX = AnchorX::Center;
    AnchorY _anchorY = AnchorY::Middle;
    Vector2 _offset{0, 0};
    bool _useBoxColliderForOffset = false;
    Ref<BoxCollider2D> _boxCollider;

    // An object that also has an AutoScale is anchored by it, once scaled.
    void Start() override;
    void Anchor();
    void Anchor(AnchorX x, AnchorY y, Vector2 offset);
    void Anchor(AnchorX x, AnchorY y, Vector2 offset, BoxCollider2D* box);

    // Where the anchor puts an object with half extents (hx, hy) for a camera of orthographic
    // size s and aspect a.
    static Vector2 Place(AnchorX x, AnchorY y, Vector2 offset, Vector2 half, float s, float a);

    static void Reflect(ClassBuilder<AnchorToSide>& t);
};
