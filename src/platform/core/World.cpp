/*
 * Drives component callbacks and destruction from one shared State. QueueStart collects ids for
 * RunStarts, the three update passes walk the update list, and RequestDestroy queues ids that
 * ProcessDestroys later tears down. The queues hold ids, so an object that is already gone
 * resolves to null and is skipped. The update list holds raw pointers instead, so a component must
 * be unregistered before its memory goes away.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"

namespace {
struct Timed {
    ObjectId id;
    bool isComponent;
    double due;
};
struct State {
    std::vector<Component*> updateList;  // creation order; null where a component left
    // Count of null entries in updateList. Leaving them in place keeps the other components'
    // _updateSlot values valid and does not shift a running pass.
    size_t holes = 0;
    std::vector<ObjectId> pendingStart;
    std::vector<ObjectId> destroyQueue;  // objects and components, in request order
    std::vector<Timed> timed;
    // A depth rather than a flag, so nested passes count too; the list is compacted only at 0.
    int iterating = 0;
};
State& S() {
    static State s;
    return s;
}

bool Runs(Component* c) {
    SceneObject* o = c->Owner();
    return c->HasStarted() && c->IsEnabled() && o->ActiveInHierarchy() && !o->IsDestroyRequested();
}

template <class F>
void ForEachRunning(F&& f) {
    State& s = S();
    ++s.iterating;
    size_t n = s.updateList.size();  // components added during the pass wait for their Start
    // Walks by index because a callback may register components and move the vector's storage.
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.updateList[i];
        if (c && Runs(c)) f(c);
    }
    --s.iterating;
}
}  // namespace

void World::Register(Component* c) {
    State& s = S();
    c->_updateSlot = static_cast<uint32_t>(s.updateList.size());
    s.updateList.push_back(c);
}

void World::Unregister(Component* c) {
    State& s = S();
    // The slot must still hold this component, so a second call, or one after Reset emptied the
    // list, changes nothing.
    if (c->_updateSlot < s.updateList.size() && s.updateList[c->_updateSlot] == c) {
        s.updateList[c->_updateSlot] = nullptr;
        ++s.holes;
    }
    c->_updateSlot = UINT32_MAX;
}

void World::QueueStart(Component* c) {
    if (!c->_started) S().pendingStart.push_back(c->Id());
}

void World::RunStarts() {
    State& s = S();
    // Components created by a Start get theirs in the same pass.
    while (!s.pendingStart.empty()) {
        // Taken out whole, so ids queued by a Start go into a separate vector and not the one
        // being walked.
        auto batch = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (ObjectId id : batch) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            // An inactive component is dropped here, not kept waiting, so it has to be queued
            // again to get its Start.
            if (!c || c->_started || !c->IsActiveAndEnabled() || c->Owner()->IsDestroyRequested()) continue;
            // Set before the call, so queueing the component again from inside its own Start does
            // nothing.
            c->_started = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdates() {
    ForEachRunning([](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdates() {
    ForEachRunning([](Component* c) { c->Update(); });
}
void World::RunLateUpdates() {
    ForEachRunning([](Component* c) { c->LateUpdate(); });
}

void World::RequestDestroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // Until the delay in game time has passed, the object is not flagged and keeps running.
        S().timed.push_back({object->Id(), false, Time::TimeD() + delay});
        return;
    }
    if (object->_destroyRequested) return;
    // Flagging the whole tree stops updates and pending starts of the children at once, while the
    // objects live on until ProcessDestroys.
    object->ForEachInTree([](SceneObject* o) { o->_destroyRequested = true; });
    S().destroyQueue.push_back(object->Id());
}

void World::RequestDestroy(Component* component, float delay) {
    if (!component) return;
    if (component == component->Owner()->GetTransform()) {
        LogSink::Error("a transform cannot be destroyed on its own; destroy its object ('" +
                       component->Name() + "')");
        return;
    }
    if (delay > 0) {
        S().timed.push_back({component->Id(), true, Time::TimeD() + delay});
        return;
    }
    if (component->_destroyRequested) return;
    component->_destroyRequested = true;
    S().destroyQueue.push_back(component->Id());
}

void World::ProcessDestroys() {
    State& s = S();
    double now = Time::TimeD();
    for (size_t i = 0; i < s.timed.size();) {
        if (s.timed[i].due <= now + 1e-6) {
            // Copied before the erase, which moves the next entry into this index; that is why i
            // does not advance here.
            Timed t = s.timed[i];
            s.timed.erase(s.timed.begin() + static_cast<long>(i));
            Object* o = Object::Resolve(t.id);
            if (!o) continue;
            if (t.isComponent)
                RequestDestroy(static_cast<Component*>(o), 0);
            else
                RequestDestroy(static_cast<SceneObject*>(o), 0);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until the queue is dry.
    while (!s.destroyQueue.empty()) {
        auto batch = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        // Components are destroyed as they come up; objects are gathered and torn down together
        // afterwards.
        std::vector<SceneObject*> objects;
        for (ObjectId id : batch) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                if (!so->_tearingDown) objects.push_back(so);
            } else {
                DestroyNow(static_cast<Component*>(o));
            }
        }
        if (!objects.empty()) SceneObject::TearDown(objects);
    }
    // With 65 holes, a list of 100 is compacted (260 > 100) but one of 300 is not. Compaction
    // moves entries, so it must wait until no pass is running and then rewrite each slot.
    if (s.holes > 64 && s.holes * 4 > s.updateList.size() && s.iterating == 0) {
        std::erase(s.updateList, nullptr);
        for (size_t i = 0; i < s.updateList.size(); ++i)
            s.updateList[i]->_updateSlot = static_cast<uint32_t>(i);
        s.holes = 0;
    }
}

void World::DestroyNow(SceneObject* object) {
    if (!object || object->_tearingDown) return;
    SceneObject::TearDown({object});
}

void World::DestroyNow(Component* c) {
    if (!c) return;
    SceneObject* o = c->Owner();
    if (c == o->GetTransform()) return;
    auto& comps = o->_components;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it == comps.end()) return;
    if (c->_enableCalled) {
        // Cleared first, so a nested destroy from OnDisable does not call it a second time.
        c->_enableCalled = false;
        c->OnDisable();
    }
    RoutineScheduler::StopAllOf(c);
    if (c->_awoken) c->OnDestroy();
    // OnDestroy may have added components; find it again before erasing.
    it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Moved out before the erase, so the destructor runs at the end of this scope, when the
        // list is consistent again.
        std::unique_ptr<Component> dying = std::move(*it);
        comps.erase(it);
    }
}

void World::Reset() {
    // Unloading comes first, so that whatever it queues or schedules is cleared by the steps
    // below.
    SceneManager::UnloadAll();
    RoutineScheduler::Reset();
    Timers::Reset();
    MainThread::Clear();
    State& s = S();
    s.updateList.clear();
    s.holes = 0;
    s.pendingStart.clear();
    s.destroyQueue.clear();
    s.timed.clear();
    Time::Reset();
}

size_t World::UpdateListSize() {
    return S().updateList.size() - S().holes;
}

void Destroy(SceneObject* object, float delay) {
    World::RequestDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    World::RequestDestroy(component, delay);
}
void DestroyImmediate(SceneObject* object) {
    World::DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    World::DestroyNow(component);
}
void DontDestroyOnLoad(SceneObject* object) {
    SceneManager::MarkPersistent(object);
}
