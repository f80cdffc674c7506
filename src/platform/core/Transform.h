#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Position, rotation and scale of a scene object, local to its parent, and its place in the tree.
// World values are derived through the parent chain; setting one keeps the others.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other) = default;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return ToEulerDegrees(_localRotation); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(EulerDegrees(e)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(Vector3 e) { SetRotation(EulerDegrees(e)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    // Tree.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Bumped on every change of this transform or of any ancestor; renderers and colliders use it
    // to see whether they must refresh.
    uint32_t Version() const;

protected:
    friend class SceneObject;
    virtual void OnTransformChanged() {}
    void MarkDirty();

private:
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    mutable Matrix4x4 _localToWorld{1};
    mutable bool _dirty = true;
    mutable uint32_t _version = 1;
};
