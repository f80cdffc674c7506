#pragma once
#include <cstdint>

// Identity of a live engine object: a slot index plus the slot's generation. A destroyed object's
// slot gets a new generation, so an old id never resolves to whatever lives there next.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued: a default id is empty
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a Ref<T> can point at (scene objects and components).
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with an id of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return _id; }

    // The live object with this id, or null.
    static Object* Resolve(ObjectId id);
    static uint32_t LiveCount();

private:
    ObjectId _id;
};
