#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Transform.h"

// Base of single-instance components: Instance is the T most recently created. It is cleared
// when that instance is destroyed; destroying an older or duplicate T leaves a newer one in place
// (clearing it unconditionally would make every "if the service exists" check skip its work).
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() { return _instance.Get(); }
    Transform* transform() const { return _transform.Get(); }

    void Awake() override {
        _instance = static_cast<T*>(this);
        _transform = GetTransform();
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

    using Component::Invoke;
    // Calls `action` once after `delay` seconds of game time, unless this object goes first.
    void Invoke(std::function<void()> action, float delay) {
        StartRoutine([action = std::move(action), delay]() -> Routine {
            co_await Wait::Seconds(delay);
            if (action) action();
        });
    }

private:
    static inline Ref<T> _instance;
    Ref<Transform> _transform;
};
