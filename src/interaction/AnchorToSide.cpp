/*
 * Works out a world position from the camera's visible area and moves the object there. Start
 * anchors at once unless an AutoScale is present. The overloads with arguments store their choice
 * in the fields and go through the plain Anchor, so a later plain call repeats it. Place holds the
 * arithmetic and touches no object.
 */
#include "interaction/AnchorToSide.h"

#include "interaction/AutoScale.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

ENUM_NAMES(AnchorToSide::AnchorX, {"Left", AnchorToSide::AnchorX::Left},
           {"Center", AnchorToSide::AnchorX::Center}, {"Right", AnchorToSide::AnchorX::Right})
ENUM_NAMES(AnchorToSide::AnchorY, {"Top", AnchorToSide::AnchorY::Top},
           {"Middle", AnchorToSide::AnchorY::Middle}, {"Bottom", AnchorToSide::AnchorY::Bottom})

void AnchorToSide::Reflect(ClassBuilder<AnchorToSide>& t) {
    t.Field("_anchorX", &AnchorToSide::_anchorX)
        .Field("_anchorY", &AnchorToSide::_anchorY)
        .Field("_offset", &AnchorToSide::_offset)
        .Field("_useBoxColliderForOffset", &AnchorToSide::_useBoxColliderForOffset)
        .Field("_boxCollider", &AnchorToSide::_boxCollider)
        .Method("Anchor", static_cast<void (AnchorToSide::*)()>(&AnchorToSide::Anchor));
}

void AnchorToSide::Start() {
    if (!GetComponent<AutoScale>()) Anchor();
}

Vector2 AnchorToSide::Place(AnchorX x, AnchorY y, Vector2 offset, Vector2 half, float s, float a) {
    // Center and Middle add nothing, leaving the offset alone on that axis. With s 5, a 1.6 and
    // half.x 1, Left gives -8 + 1 = -7 and Right 8 - 1 = 7, each plus the offset.
    Vector2 p = offset;
    if (x == AnchorX::Left) p.x += -s * a + half.x;
    if (x == AnchorX::Right) p.x += s * a - half.x;
    if (y == AnchorY::Top) p.y += s - half.y;
    if (y == AnchorY::Bottom) p.y += -s + half.y;
    return p;
}

void AnchorToSide::Anchor() {
    Camera* cam = Camera::Main();
    if (!cam) return;
    Vector2 half{0, 0};
    if (_useBoxColliderForOffset && _boxCollider) {
        // The box's own size times the object's scale: its world bounds would count the scale twice.
        Vector3 s = GetTransform()->LocalScale();
        half = {s.x * _boxCollider->size.x * 0.5f, s.y * _boxCollider->size.y * 0.5f};
    }
    Vector2 p = Place(_anchorX, _anchorY, _offset, half, cam->orthographicSize, cam->Aspect());
    // The z is kept, so anchoring does not change the object's depth.
    GetTransform()->SetPosition({p.x, p.y, GetTransform()->Position().z});
}

void AnchorToSide::Anchor(AnchorX x, AnchorY y, Vector2 offset) {
    _anchorX = x, _anchorY = y, _offset = offset;
    _useBoxColliderForOffset = false;
    Anchor();
}

void AnchorToSide::Anchor(AnchorX x, AnchorY y, Vector2 offset, BoxCollider2D* box) {
    _anchorX = x, _anchorY = y, _offset = offset;
    _useBoxColliderForOffset = true;
    // A null box is allowed: Anchor then works with a zero half size.
    _boxCollider = box;
    Anchor();
}
