/*
 * Moves objects in and out of a name-to-object map, reparenting them on the way. PutObject parks
 * and deactivates an object; GetObject removes the entry and hands the object over, leaving its
 * activation to the caller.
 */
#include "shell/blocks/SceneObjectPool.h"

void SceneObjectPool::Reflect(ClassBuilder<SceneObjectPool>&) {}

SceneObject* SceneObjectPool::GetObject(const std::string& objectName) {
    auto it = _pool.find(objectName);
    if (it == _pool.end()) return nullptr;
    SceneObject* object = it->second.Get();
    // The entry goes before the liveness check, so a dead one is cleared too and a live object is
    // handed out once.
    _pool.erase(it);
    if (!object || object->IsDestroyRequested()) return nullptr;
    object->GetTransform()->SetParent(nullptr);
    return object;
}

bool SceneObjectPool::PutObject(const std::string& objectName, SceneObject* object) {
    if (!object || object->IsDestroyRequested()) return false;
    auto it = _pool.find(objectName);
    // A name counts as taken only while its object is alive; a dead entry is overwritten.
    if (it != _pool.end() && it->second && !it->second->IsDestroyRequested()) return false;
    _pool[objectName] = object;
    object->GetTransform()->SetParent(GetTransform());
    object->SetActive(false);
    return true;
}
