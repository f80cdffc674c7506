#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SceneObject;
class Transform;
struct ClassInfo;
template <class T>
class ClassBuilder;

// A piece of behaviour on a scene object. Lifecycle, per component and in this order:
// Awake (when created, after its whole instantiated tree is built), OnEnable, Start (before its
// first Update), Update / FixedUpdate / LateUpdate each frame while active and enabled, OnDisable,
// OnDestroy. See docs/engine.md for the frame order.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject* Owner() const { return _owner; }
    Transform* GetTransform() const;
    const std::string& Name() const;  // the owner's name

    // Enabled is the component's own switch; it only runs while also active in the hierarchy.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Stepwise routines run on this component: they start at once, up to their first wait, and
    // stop when stopped, when this object is deactivated or destroyed, or on StopAllRoutines.
    RoutineHandle StartRoutine(Routine routine);
    // For lambda coroutines: the scheduler keeps the callable (and so its captures) alive.
    RoutineHandle StartRoutine(std::function<Routine()> factory);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Timers that call a registered method by name (see ClassDB). They keep firing while the
    // object is inactive and end with the component.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // The registered type of this component (null for unregistered test types).
    const ClassInfo* Class() const { return _class; }
    std::string TypeName() const;

    bool HasStarted() const { return _started; }
    bool IsDestroyRequestedPublic() const;

private:
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;
    friend class ClassDB;
    friend class TemplateBuilder;

    SceneObject* _owner = nullptr;
    const ClassInfo* _class = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable is owed
    bool _destroyRequested = false;
    uint32_t _updateSlot = UINT32_MAX;  // index in the world's update list
    std::vector<RoutineTask*> _routines;
};

#include "platform/core/SceneObject.h"

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}
