#pragma once
#include <map>
#include <string>

#include "framework/SingletonComponent.h"
#include "platform/core/ClassDB.h"

// Parked objects under names, for one mini-game sequence: a mini-game hands an object over
// before it is unloaded and the next one takes it back, so the object outlives the swap.
class SceneObjectPool : public SingletonComponent<SceneObjectPool> {
public:
    // The object stored under `objectName`, detached from the pool (no parent) and still
    // inactive, or null when nothing (or nothing still alive) is stored under that name.
    SceneObject* GetObject(const std::string& objectName);
    // Stores `object` under `objectName`, parks it under the pool's object and deactivates it.
    // False, leaving the object alone, when the name is taken or there is no object.
    bool PutObject(const std::string& objectName, SceneObject* object);

    static void Reflect(ClassBuilder<SceneObjectPool>& t);

private:
    // Weak: a pooled object may still go with its scene or by someone else's hand.
    std::map<std::string, Ref<SceneObject>> _pool;
};
