#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

// A single instance that creates itself on first use and survives scene loads. A second T
// created later destroys its own object.
template <class T>
class PersistentSingletonComponent : public Component {
public:
    static T* Instance() {
        if (!_instance) {
            std::string name = FullTypeName();
            LogSink::Info("Creating singleton instance of " + name);
            SceneObject* o = SceneObject::Create(name);
            T* t = o->AddComponent<T>();  // its Awake stores it and marks it persistent
            if (!_instance) _instance = t;
        }
        return _instance.Get();
    }

    void Awake() override {
        if (_instance && _instance.Get() != static_cast<T*>(this)) {
            Destroy(Owner());
            return;
        }
        _instance = static_cast<T*>(this);
        DontDestroyOnLoad(Owner());
    }

    static std::string FullTypeName() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && d ? d : typeid(T).name();
        std::free(d);
        return name;
    }

private:
    static inline Ref<T> _instance;
};
