/*
 * Gives an object a slot in a process-wide table when constructed and turns ids back into pointers
 * by comparing generations. Destruction bumps the slot's generation and puts the slot on the free
 * list, where the next construction picks it up.
 */
#include "platform/core/Object.h"

#include <vector>

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> free;
    uint32_t live = 0;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}

ObjectId Register(Object* o) {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& s = r.slots[index];
    s.object = o;
    // Generation 0 is reserved for empty ids, so a wrap skips it: 4294967295 is followed by 1. A
    // fresh slot goes from 0 to 1 on registration and to 2 on destruction, and its next object
    // gets 3.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    ++r.live;
    return {index, s.generation};
}
}  // namespace

Object::Object() : _id(Register(this)) {}
Object::Object(const Object&) : _id(Register(this)) {}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& s = r.slots[_id.index];
    s.object = nullptr;
    ++s.generation;
    r.free.push_back(_id.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    Registry& r = TheRegistry();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

uint32_t Object::LiveCount() {
    return TheRegistry().live;
}
