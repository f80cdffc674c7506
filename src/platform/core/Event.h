#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Variant.h"

class SceneObject;

using Action = std::function<void()>;

// A listener wired in content: call `method` ("Type.Method" or "Method") on the object at
// `target`, with `arg` when one is given.
struct PersistentCall {
    Ref<SceneObject> target;
    std::string method;
    Variant arg;
    bool hasArg = false;
    int line = 0;
    std::string file;
};

namespace detail {
void InvokePersistent(const PersistentCall& call, const Variant& dynamicArg);
int NextListenerId();
template <class A>
Variant ToVariant(const A& a) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>)
        return a;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<int>(a);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<float>(a);
    else if constexpr (std::is_convertible_v<T, std::string>)
        return std::string(a);
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>)
        return Ref<Object>(a);
    else
        return std::monostate{};
}
}  // namespace detail

// A list of listeners. Listeners added in code may be bound to an owner and vanish with it;
// listeners configured in content call methods by name. Raising works on a copy, so listeners
// may add or remove listeners (or destroy their owners) while it runs.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    // A copied component keeps what content wired, not the listeners code added to the original.
    Event(const Event& o) : persistent(o.persistent) {}
    Event& operator=(const Event& o) {
        persistent = o.persistent;
        _listeners.clear();
        return *this;
    }

    int AddListener(Fn fn) { return AddListener(Ref<Object>(), std::move(fn), false); }
    int AddListener(Ref<Object> owner, Fn fn) { return AddListener(owner, std::move(fn), true); }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const L& l) { return l.id == id; });
    }
    // Removes the listeners added in code; the configured ones belong to the content.
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size() + persistent.size(); }

    void Invoke(Args... args) {
        auto copy = _listeners;
        for (const L& l : copy) {
            if (l.bound && !l.owner) continue;
            if (l.fn) l.fn(args...);
        }
        std::erase_if(_listeners, [](const L& l) { return l.bound && !l.owner; });
        if (!persistent.empty()) {
            Variant dyn;
            if constexpr (sizeof...(Args) >= 1)
                dyn = detail::ToVariant(std::get<0>(std::forward_as_tuple(args...)));
            auto calls = persistent;
            for (const PersistentCall& c : calls) detail::InvokePersistent(c, dyn);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    std::vector<PersistentCall> persistent;

private:
    struct L {
        int id;
        Ref<Object> owner;
        bool bound;
        Fn fn;
    };
    int AddListener(Ref<Object> owner, Fn fn, bool bound) {
        int id = detail::NextListenerId();
        _listeners.push_back({id, owner, bound, std::move(fn)});
        return id;
    }
    std::vector<L> _listeners;
};

// Content form: [ { "target": "Path", "method": "Type.Method", "arg": value }, ... ]
bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, LoadContext& ctx);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RemapTable& t);

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static bool Read(const Json& j, Event<Args...>& out, LoadContext& ctx) {
        return ReadPersistentCalls(j, out.persistent, ctx);
    }
    static void Remap(Event<Args...>& e, const RemapTable& t) { RemapPersistentCalls(e.persistent, t); }
};
