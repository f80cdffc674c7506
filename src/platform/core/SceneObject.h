#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class Component;
class Transform;
class Scene;

// A node of the scene tree: name, tag, layer, active flag, a transform and components.
// Its scene owns it if it is a root; otherwise its parent owns it.
class SceneObject : public Object {
public:
    // A new, active root object in the active scene, with a plain Transform.
    static SceneObject* Create(const std::string& name = "New Object", Transform* parent = nullptr);
    // Same, with a transform of another type (RectTransform for UI objects).
    template <class TransformType>
    static SceneObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform* GetTransform() const { return _transform; }
    SceneObject* Parent() const { return _parent; }
    Scene* GetScene() const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* Child(int index) const;
    SceneObject* FindChild(const std::string& name) const;  // direct children only
    // A descendant by a path of names separated by '/' ("Panel/Buttons/Play").
    SceneObject* FindPath(const std::string& path) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    bool IsDestroyRequested() const { return _destroyRequested; }
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);

    // Components. AddComponent runs Awake and OnEnable at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    Component* FindComponentByType(const std::string& typeName) const;

    // Walk of this object and its descendants, parents before children.
    template <class F>
    void ForEachInTree(F&& f);

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class World;
    friend class TemplateBuilder;

    explicit SceneObject(std::unique_ptr<Transform> transform, std::string name);
    static SceneObject* Adopt(std::unique_ptr<SceneObject> object, Transform* parent);
    std::unique_ptr<SceneObject> Detach();
    static SceneObject* Insert(std::unique_ptr<SceneObject> object, SceneObject* parent, int index);
    void PropagateActive(bool parentActive);
    void RefreshActive();
    // Every OnDisable of every tree first, then every OnDestroy, then the memory.
    static void TearDown(const std::vector<SceneObject*>& roots);
    void MarkBuilt();
    Component* AttachComponent(std::unique_ptr<Component> component, bool runLifecycle);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // true once attached under an active chain
    bool _destroyRequested = false;
    bool _tearingDown = false;
    bool _unlinking = false;
    bool _built = false;  // false while a template is still being assembled
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // roots only; children ask their root
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    std::vector<std::unique_ptr<SceneObject>> _children;
};

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

template <class TransformType>
SceneObject* SceneObject::CreateWith(const std::string& name, Transform* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::make_unique<TransformType>(), name));
    return Adopt(std::move(obj), parent);
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : _children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : _children)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class F>
void SceneObject::ForEachInTree(F&& f) {
    f(this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInTree(f);
}
