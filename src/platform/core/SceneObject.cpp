/*
 * Builds, links, activates and destroys the nodes of the scene tree. The owning pointer of a
 * linked object sits in one list, its parent's `_children` or its scene's `_roots`, and Insert and
 * Detach move it in and out. A new object is inserted dormant, marked built and then activated, so
 * its callbacks run with its place in the tree settled. PropagateActive carries activation down
 * the tree and reads the flags again after callbacks, because these may change the same tree.
 * TearDown works in phases over its whole batch of roots and frees memory last.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

SceneObject::SceneObject(std::unique_ptr<Transform> transform, std::string name) : _name(std::move(name)) {
    _transform = transform.get();
    // `_transform` must be set before this call: AttachComponent compares against it to keep the
    // transform out of World.
    AttachComponent(std::move(transform), false);
}

SceneObject::~SceneObject() {
    // Children go while this object's own components still exist, so a child being destroyed can
    // still read its parent's transform.
    _children.clear();
    // Newest first, the transform last, so components may still read it while they go.
    while (!_components.empty()) _components.pop_back();
}

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::make_unique<Transform>(), name));
    return Adopt(std::move(obj), parent);
}

SceneObject* SceneObject::Adopt(std::unique_ptr<SceneObject> object, Transform* parent) {
    SceneObject* p = parent ? parent->Owner() : nullptr;
    // Nothing may join a dying tree, so the object becomes a root of the active scene instead.
    if (p && p->_tearingDown) p = nullptr;
    // Insert clamps the huge index to the list's size, which appends.
    SceneObject* o = Insert(std::move(object), p, 1 << 30);
    // Must precede RefreshActive. On an unbuilt tree that call would set the flags without
    // callbacks, and a later one would see no change and skip Awake.
    o->MarkBuilt();
    o->RefreshActive();
    return o;
}

void SceneObject::MarkBuilt() {
    ForEachInTree([](SceneObject* x) { x->_built = true; });
}

// Takes ownership and links without touching the active flags; callers refresh them if needed.
// With three siblings, index -5 becomes 0 and 99 becomes 3. A root without a scene of its own
// needs an active scene.
SceneObject* SceneObject::Insert(std::unique_ptr<SceneObject> object, SceneObject* parent, int index) {
    SceneObject* o = object.get();
    o->_parent = parent;
    std::vector<std::unique_ptr<SceneObject>>* list;
    if (parent) {
        o->_scene = nullptr;
        list = &parent->_children;
    } else {
        Scene* scene = o->_scene ? o->_scene : SceneManager::ActiveScene();
        o->_scene = scene;
        list = &scene->_roots;
    }
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(object));
    o->_transform->MarkDirty();
    return o;
}

// Returns null if the object is in no list, for example before its first Insert.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (_parent)
        list = &_parent->_children;
    else if (_scene)
        list = &_scene->_roots;
    std::unique_ptr<SceneObject> owned;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
        if (it != list->end()) {
            owned = std::move(*it);
            list->erase(it);
        }
    }
    _parent = nullptr;
    // Keep _scene for roots so a root moved in its own scene stays there.
    return owned;
}

int SceneObject::SiblingIndex() const {
    const auto* list = _parent ? &_parent->_children : _scene ? &_scene->_roots : nullptr;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts positions after removal: moving A to 1 in [A, B, C] first leaves [B, C], then
// gives [B, A, C]. The parent is saved because Detach clears it.
void SceneObject::MoveToSiblingIndex(int index) {
    SceneObject* parent = _parent;
    auto owned = Detach();
    if (!owned) return;
    Insert(std::move(owned), parent, index);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

SceneObject* SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? _children[static_cast<size_t>(index)].get() : nullptr;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

// Empty parts and "." stay at the current node, so "A//B" equals "A/B", "A/" gives A and an empty
// path gives this object. Among siblings with equal names the first is followed, without
// backtracking.
SceneObject* SceneObject::FindPath(const std::string& path) const {
    const SceneObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") at = at->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

// Matches derived classes too, and skips components already waiting to be destroyed.
Component* SceneObject::FindComponentByType(const std::string& typeName) const {
    const ClassInfo* wanted = ClassDB::Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : _components)
        if (c->Class() && c->Class()->IsA(wanted) && !c->_destroyRequested) return c.get();
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    PropagateActive(parentActive);
}

void SceneObject::PropagateActive(bool parentActive) {
    bool now = parentActive && _activeSelf && !_tearingDown;
    // With no change here, the descendants' flags still hold, so the walk ends.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // While a tree is being assembled only the flags move; callbacks wait for MarkBuilt.
    if (!_built) {
        for (auto& c : _children) c->PropagateActive(now);
        return;
    }
    if (now) {
        // Indices, not iterators: an Awake may add components or children.
        for (size_t i = 0; i < _components.size(); ++i) {
            if (_destroyRequested || !_activeInHierarchy) return;  // stops the rest of the tree too
            Component* c = _components[i].get();
            if (c->_destroyRequested) continue;
            if (!c->_awoken) {
                // Set before the call, so an Awake that switches its object off and on again isn't
                // run twice.
                c->_awoken = true;
                c->Awake();
                if (_destroyRequested || !_activeInHierarchy) return;
            }
            // `_enableCalled` pairs OnEnable with OnDisable: a disabled component gets neither,
            // and a nested activation during Awake isn't repeated.
            if (c->_enabled && !c->_enableCalled) {
                c->_enableCalled = true;
                c->OnEnable();
                World::QueueStart(c);
            }
        }
        for (size_t i = 0; i < _children.size(); ++i) {
            if (_destroyRequested || !_activeInHierarchy) return;
            _children[i]->PropagateActive(true);
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            // Routines stop with deactivation; they are not resumed when it comes back.
            RoutineScheduler::StopAllOf(c);
            if (c->_enableCalled) {
                c->_enableCalled = false;
                c->OnDisable();
            }
        }
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->PropagateActive(false);
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (_tearingDown || !component) return nullptr;
    // On an unbuilt object the component waits for the activation pass to wake it.
    return AttachComponent(std::move(component), _built);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* c = component.get();
    c->_owner = this;
    ClassDB::Attach(c, nullptr);
    _components.push_back(std::move(component));
    if (c != _transform) World::Register(c);
    if (runLifecycle && _activeInHierarchy) {
        c->_awoken = true;
        c->Awake();
        // Awake may have deactivated the object or destroyed this component, so both are checked
        // again.
        if (c->_enabled && !c->_enableCalled && _activeInHierarchy && !c->_destroyRequested) {
            c->_enableCalled = true;
            c->OnEnable();
            World::QueueStart(c);
        }
    }
    return c;
}

// A root listed twice, or after its own ancestor, is skipped through `_tearingDown`.
void SceneObject::TearDown(const std::vector<SceneObject*>& roots) {
    // Callbacks may free objects, so the roots are held by Ref and tested before each phase.
    std::vector<Ref<SceneObject>> live;
    for (SceneObject* r : roots) {
        if (!r || r->_tearingDown) continue;
        r->ForEachInTree([](SceneObject* o) {
            o->_tearingDown = true;
            o->_destroyRequested = true;
        });
        live.emplace_back(r);
    }
    for (auto& r : live)
        if (r) r->PropagateActive(false);
    for (auto& r : live) {
        if (!r) continue;
        r->ForEachInTree([](SceneObject* o) {
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                RoutineScheduler::StopAllOf(c);
                // Components that were never awake get no OnDestroy, and clearing the flag first
                // prevents a second call.
                if (c->_awoken) {
                    c->_awoken = false;
                    c->OnDestroy();
                }
            }
        });
    }
    // Unlink every dying root from its list in one sweep per list (destroying thousands of
    // objects must not cost a search and a shift each), then free them all.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (auto& r : live) {
        SceneObject* o = r.Get();
        if (!o) continue;
        o->_unlinking = true;
        auto* list = o->_parent ? &o->_parent->_children : o->_scene ? &o->_scene->_roots : nullptr;
        if (list && std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
    }
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    for (auto* list : lists) {
        for (auto& p : *list)
            if (p && p->_unlinking) graveyard.push_back(std::move(p));
        // Moved-out entries are null: with B and D dying, [A, B, C, D] is now [A, null, C, null]
        // and shrinks to [A, C].
        std::erase(*list, nullptr);
    }
    // A parent may be in the graveyard too and be freed first, so the link is cut before any
    // destructor runs.
    for (auto& o : graveyard) o->_parent = nullptr;
    graveyard.clear();
}
