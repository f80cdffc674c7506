#pragma once
#include <type_traits>

#include "platform/core/Object.h"

// A weak handle to a scene object or component. It reads as empty once its target is destroyed,
// which is what "if it still exists" means everywhere in the game code.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = Object::Resolve(_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    // For a Ref<Object> that is known to point at a T (checked with dynamic_cast).
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

private:
    ObjectId _id;
};
