#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

class CustomExtensions {
public:
    // Fisher-Yates from the end: for n = count down to 2, swap element n-1 with one drawn from
    // [0, n). Lists of 0 or 1 elements stay as they are.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            int k = Random::Range(0, n);
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        }
    }

    // The object's T; when it has none, a new one, handed to `initializer` before it returns.
    template <class T>
    static T* GetOrAddComponent(SceneObject* object, const std::function<void(T*)>& initializer = nullptr) {
        if (!object) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        T* added = object->AddComponent<T>();
        if (initializer) initializer(added);
        return added;
    }
};
