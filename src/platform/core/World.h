#pragma once
#include <functional>
#include <vector>

#include "platform/core/Object.h"

class Component;
class SceneObject;

// The bookkeeping behind the lifecycle: which components get Start, Update, FixedUpdate and
// LateUpdate, what is waiting to be destroyed, and the reset that tests use between cases.
class World {
public:
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    // Deferred and timed destroys that are due; runs until no more are queued.
    static void ProcessDestroys();

    static void RequestDestroy(SceneObject* object, float delay);
    static void RequestDestroy(Component* component, float delay);
    static void DestroyNow(SceneObject* object);
    static void DestroyNow(Component* component);

    // Tears down every scene (persistent ones too), routines and timers. The engine's other
    // modules forget their state in Engine::Reset, which calls this first.
    static void Reset();

    static size_t UpdateListSize();

private:
    friend class SceneObject;
    friend class Component;
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void QueueStart(Component* c);
};

// The familiar free functions.
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(SceneObject* object);
