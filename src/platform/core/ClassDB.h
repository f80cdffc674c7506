#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Variant.h"

class Component;
class SceneObject;
class Json;

// What content may name of a component type: its fields (read from documents) and its methods
// (called by name from timers, animation events and configured listeners). Each type lists them
// once, in a static Reflect beside the class:
//
//     void MazeManager::Reflect(ClassBuilder<MazeManager>& t) {
//         t.Field("speed", &MazeManager::speed).Method("StartMaze", &MazeManager::StartMaze);
//     }
//     // and in the folder's registration function: ClassDB::Define<MazeManager>("MazeManager");

// The numbers a document may give a field: every number in its value (a scalar, or each element
// of an array, a vector or a colour) must lie in [min, max]. Numeric fields get a default range
// that keeps a typo or damage from asking for billions of anything; types narrow theirs with
// Range() where a value means a count, a size, a duration or a colour.
struct FieldRange {
    double min = -kDefaultMagnitude;
    double max = kDefaultMagnitude;
    bool wholeNumbers = false;  // integer fields: 1.5 is a mistake, not 1
    static constexpr double kDefaultMagnitude = 1e6;
    static constexpr double kDefaultIntegerMagnitude = 1e5;
    // Reports the first number in `value` outside the range; false when there was one.
    bool Check(const Json& value, LoadContext& ctx) const;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* target, const Json& value, LoadContext& ctx)> read;
    std::function<void(void* target, const RemapTable& table)> remap;  // only for fields holding refs
    bool ranged = false;  // numbers in this field are checked against `range`
    FieldRange range;
    // Checks the range, then reads; false after an error was reported through ctx.
    bool Read(void* target, const Json& value, LoadContext& ctx) const;
};

struct MethodInfo {
    enum class Arg { None, Bool, Int, Float, String, Object };
    std::string name;
    Arg arg = Arg::None;
    std::vector<std::string> enumNames;  // an enumeration argument's names, when it has them
    std::function<void(void* target, const Variant& arg)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);  // a registered base whose fields and methods apply too
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::function<void*(Component*)> cast;  // Component* to this type's address
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool isTransform = false;

    const ClassInfo* Base() const;
    const FieldInfo* FindField(const std::string& field) const;
    // The method and the class in the chain that declares it (whose cast applies).
    const MethodInfo* FindMethod(const std::string& method, const ClassInfo** declaredBy = nullptr) const;
    const FieldInfo* FindField(const std::string& field, const ClassInfo** declaredBy) const;
    bool IsA(const ClassInfo* other) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    template <class F, class C>
    ClassBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](void* target, const Json& value, LoadContext& ctx) {
            FieldCodec<F>::Read(value, static_cast<T*>(target)->*member, ctx);
        };
        if constexpr (requires(F & v, const RemapTable& t) { FieldCodec<F>::Remap(v, t); })
            f.remap = [member](void* target, const RemapTable& t) {
                FieldCodec<F>::Remap(static_cast<T*>(target)->*member, t);
            };
        SetDefaultRange<F>(f);
        _info.fields.push_back(std::move(f));
        return *this;
    }

    // Narrows the range of the field declared last: .Field("count", &T::count).Range(0, 50).
    ClassBuilder& Range(double min, double max) {
        if (_info.fields.empty()) return *this;
        FieldInfo& f = _info.fields.back();
        f.ranged = true;
        f.range.min = min;
        f.range.max = max;
        return *this;
    }
    // Shorthands for the common kinds.
    ClassBuilder& Count(double max = 1000) { return Range(0, max); }
    ClassBuilder& Seconds(double max = 3600) { return Range(0, max); }
    ClassBuilder& Unit() { return Range(0, 1); }

    // A field whose value a setter takes (for members that must react to a change).
    template <class F, class C>
    ClassBuilder& Property(const char* name, void (C::*setter)(F)) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cvref_t<F>;
        FieldInfo f;
        f.name = name;
        f.read = [setter](void* target, const Json& value, LoadContext& ctx) {
            V v{};
            if (FieldCodec<V>::Read(value, v, ctx)) (static_cast<T*>(target)->*setter)(std::move(v));
        };
        SetDefaultRange<V>(f);
        _info.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    ClassBuilder& Method(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        return AddMethod<A...>(name, [fn](T* t, A... a) { (t->*fn)(std::forward<A>(a)...); });
    }
    template <class R, class C, class... A>
    ClassBuilder& Method(const char* name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        return AddMethod<A...>(name, [fn](T* t, A... a) { (t->*fn)(std::forward<A>(a)...); });
    }

    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.baseType = typeid(B);
        return *this;
    }

private:
    template <class F>
    struct Element {
        using type = F;
    };
    template <class E>
    struct Element<std::vector<E>> {
        using type = typename Element<E>::type;
    };

    // Numbers, enums given as numbers, vectors, colours and arrays of them: finite and of a
    // sane magnitude unless the type says more. Colours given as numbers lie in 0..1.
    template <class F>
    static void SetDefaultRange(FieldInfo& f) {
        using E = typename Element<F>::type;
        if constexpr (std::is_same_v<E, bool>) {
            return;
        } else if constexpr (std::is_integral_v<E> || std::is_enum_v<E>) {
            f.ranged = true;
            f.range.wholeNumbers = true;
            f.range.min = std::is_unsigned_v<E> ? 0 : -FieldRange::kDefaultIntegerMagnitude;
            f.range.max = FieldRange::kDefaultIntegerMagnitude;
        } else if constexpr (std::is_same_v<E, Color>) {
            f.ranged = true;
            f.range.min = 0;
            f.range.max = 1;
        } else if constexpr (std::is_floating_point_v<E> || std::is_same_v<E, Vector2> ||
                             std::is_same_v<E, Vector3> || std::is_same_v<E, Rect>) {
            f.ranged = true;
        }
    }

    template <class... A, class Fn>
    ClassBuilder& AddMethod(const char* name, Fn fn) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        MethodInfo m;
        m.name = name;
        if constexpr (sizeof...(A) == 0) {
            m.arg = MethodInfo::Arg::None;
            m.call = [fn](void* target, const Variant&) { fn(static_cast<T*>(target)); };
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.arg = ArgKind<Arg>();
            if constexpr (std::is_enum_v<Arg>)
                for (size_t i = 0; i < EnumNames<Arg>::count; ++i)
                    m.enumNames.push_back(EnumNames<Arg>::names[i].first);
            m.call = [fn](void* target, const Variant& v) {
                fn(static_cast<T*>(target), FromVariant<Arg>(v));
            };
        }
        _info.methods.push_back(std::move(m));
        return *this;
    }

    template <class Arg>
    static MethodInfo::Arg ArgKind() {
        if constexpr (std::is_same_v<Arg, bool>)
            return MethodInfo::Arg::Bool;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>)
            return MethodInfo::Arg::Int;
        else if constexpr (std::is_floating_point_v<Arg>)
            return MethodInfo::Arg::Float;
        else if constexpr (std::is_same_v<Arg, std::string>)
            return MethodInfo::Arg::String;
        else
            return MethodInfo::Arg::Object;
    }

    template <class Arg>
    static Arg FromVariant(const Variant& v) {
        if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* b = std::get_if<bool>(&v)) return *b;
            if (auto* i = std::get_if<int>(&v)) return *i != 0;
            return false;
        } else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&v)) return static_cast<Arg>(*i);
            if constexpr (std::is_enum_v<Arg>)
                if (auto* s = std::get_if<std::string>(&v))
                    for (size_t i = 0; i < EnumNames<Arg>::count; ++i)
                        if (*s == EnumNames<Arg>::names[i].first) return EnumNames<Arg>::names[i].second;
            if (auto* f = std::get_if<float>(&v)) return static_cast<Arg>(static_cast<int>(*f));
            if (auto* b = std::get_if<bool>(&v)) return static_cast<Arg>(*b ? 1 : 0);
            return static_cast<Arg>(0);
        } else if constexpr (std::is_floating_point_v<Arg>) {
            if (auto* f = std::get_if<float>(&v)) return *f;
            if (auto* i = std::get_if<int>(&v)) return static_cast<Arg>(*i);
            return 0;
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&v)) return *s;
            return {};
        } else if constexpr (std::is_pointer_v<Arg>) {
            // An object argument: the referenced object, or the component of that type on it.
            using P = std::remove_pointer_t<Arg>;
            auto* r = std::get_if<Ref<Object>>(&v);
            return r ? ObjectArg<P>(r->Get()) : nullptr;
        } else {
            static_assert(sizeof(Arg) == 0, "unsupported argument type for a method called by name");
        }
    }

    template <class P>
    static P* ObjectArg(Object* o);

    ClassInfo& _info;
};

class ClassDB {
public:
    template <class T>
    static bool Define(const char* name);
    static const ClassInfo* Find(const std::string& name);
    static const ClassInfo* Find(std::type_index type);
    template <class T>
    static const ClassInfo* Of() {
        return Find(typeid(T));
    }
    static std::vector<const ClassInfo*> All();

    // Calls `method` on `target`. Logs and returns false when the type has no such method.
    static bool Call(Component* target, const std::string& method, const Variant& arg = {});
    // Calls `method` on every component of `object` that has it (animation events). A name
    // that no component has is logged. Returns how many were called.
    static int SendMessage(SceneObject* object, const std::string& method, const Variant& arg = {});
    // "Type.Method" or "Method": the component on `object` that answers it, and the method.
    static bool Resolve(SceneObject* object, const std::string& qualified, Component*& outTarget,
                        const MethodInfo*& outMethod);

    static void Attach(Component* c, const ClassInfo* info);

private:
    static ClassInfo& Add(const std::string& name, std::type_index type);
};

#include "platform/core/SceneObject.h"

template <class T>
T* FieldCodec<Ref<T>>::Pick(SceneObject* o) {
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>)
        return o;
    else
        return o->GetComponent<T>();
}

template <class T>
template <class P>
P* ClassBuilder<T>::ObjectArg(Object* o) {
    if (!o) return nullptr;
    if (auto* p = dynamic_cast<P*>(o)) return p;
    if constexpr (std::is_base_of_v<Component, P>) {
        if (auto* so = dynamic_cast<SceneObject*>(o)) return so->GetComponent<P>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->Owner()->GetComponent<P>();
    } else if constexpr (std::is_same_v<P, SceneObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) return c->Owner();
    }
    return nullptr;
}

template <class T>
bool ClassDB::Define(const char* name) {
    ClassInfo& info = Add(name, typeid(T));
    info.isTransform = std::is_base_of_v<Transform, T>;
    info.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        info.clone = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    if constexpr (requires(ClassBuilder<T> & b) { T::Reflect(b); }) {
        ClassBuilder<T> builder(info);
        T::Reflect(builder);
    }
    return true;
}
