/*
 * Stores local position, rotation and scale, and derives world values through the parent chain.
 * Changes end in MarkDirty, which makes the subtree stale and gives it new version numbers;
 * LocalToWorld rebuilds a matrix when it is next asked for and caches it. The tree belongs to the
 * owning SceneObject, so parent and child calls forward to it and report no parent or children
 * when there is no owner.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ClassDB.h"

namespace {
uint32_t gVersionCounter = 1;
}

void Transform::MarkDirty() {
    // Children's cached matrices depend on ours, so the whole subtree goes stale.
    _dirty = true;
    _version = ++gVersionCounter;
    OnTransformChanged();
    if (SceneObject* o = Owner())
        for (auto& child : o->Children()) child->GetTransform()->MarkDirty();
}

uint32_t Transform::Version() const {
    if (_dirty) LocalToWorld();
    return _version;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (_dirty) {
        // Applied right to left: scale, rotation, translation. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        Matrix4x4 local = glm::translate(Matrix4x4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4x4(1), _localScale);
        Transform* p = Parent();
        // The parent call refreshes a stale parent first, so one request can rebuild the chain
        // upwards.
        _localToWorld = p ? p->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Matrix4x4 Transform::WorldToLocal() const {
    // Built from the parts instead of inverting the matrix, so a zero scale gives zeros, not NaN.
    Vector3 s = LossyScale();
    Vector3 inv(Mathf::SafeDiv(1, s.x), Mathf::SafeDiv(1, s.y), Mathf::SafeDiv(1, s.z));
    // Undoes the steps in reverse order: move back, rotate back, then unscale.
    return glm::scale(Matrix4x4(1), inv) * glm::mat4_cast(glm::conjugate(Rotation())) *
           glm::translate(Matrix4x4(1), -Position());
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(Vector3 p) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = Parent();
    // World rotation is parent times local, so the parent's conjugate, which is the inverse of a
    // unit quaternion, goes on the left.
    SetLocalRotation(p ? glm::conjugate(p->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1));
}

Transform* Transform::Parent() const {
    SceneObject* o = Owner();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* self = Owner();
    if (!self || Parent() == parent) return;
    // IsChildOf walks up from the proposed parent, so a parent anywhere below this transform is
    // refused.
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // Read before the move, because these follow Parent(), which changes with it.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    SceneObject::Adopt(self->Detach(), parent);
    if (worldPositionStays) {
        Transform* p = Parent();
        if (p) {
            // World scale 4 under a parent of scale 2 gives local scale 2.
            Vector3 ps = p->LossyScale();
            _localScale =
                Vector3(Mathf::SafeDiv(ws.x, ps.x), Mathf::SafeDiv(ws.y, ps.y), Mathf::SafeDiv(ws.z, ps.z));
            // A parent flat in z (scale 0) must not wipe our z scale.
            if (ps.z == 0) _localScale.z = ws.z;
            _localRotation = glm::normalize(glm::conjugate(p->Rotation()) * wr);
            _localPosition = p->InverseTransformPoint(wp);
        } else {
            _localScale = ws;
            _localRotation = wr;
            _localPosition = wp;
        }
    }
    // Needed even when the local values are kept, because the new parent changes the world matrix.
    MarkDirty();
}

int Transform::ChildCount() const {
    return Owner() ? Owner()->ChildCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = Owner() ? Owner()->Child(index) : nullptr;
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    SceneObject* c = Owner() ? Owner()->FindPath(path) : nullptr;
    return c ? c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return Owner() ? Owner()->SiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (SceneObject* o = Owner()) o->MoveToSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}
