#pragma once
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventHandlers.h"

// Delivery of pointer callbacks to the components of an object that take them.
namespace ExecuteEvents {

template <class Handler>
bool CanHandle(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    for (auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// Calls `fn` on every active, enabled handler of `object`; true if there was one. Handlers are
// collected first, and each is checked again before its call, since an earlier one may disable
// or destroy the others.
template <class Handler, class Fn>
bool Execute(SceneObject* object, PointerEventData& e, Fn fn) {
    if (!object || !object->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& r : handlers) {
        Component* c = r.Get();
        if (c && c->IsActiveAndEnabled()) (dynamic_cast<Handler*>(c)->*fn)(e);
    }
    return !handlers.empty();
}

// The object itself or the nearest ancestor that takes this callback.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        if (CanHandle<Handler>(o)) return o;
    return nullptr;
}

// Delivers to the nearest object up the chain that takes the callback; returns it.
template <class Handler, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& e, Fn fn) {
    SceneObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, e, fn);
    return target;
}

}  // namespace ExecuteEvents
