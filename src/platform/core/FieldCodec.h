#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SceneObject;
class Component;

// While a document is turned into objects: where we are (for error messages) and the object
// references that can only be resolved once the whole tree exists.
class LoadContext {
public:
    std::string file;
    std::vector<std::string> errors;
    std::string where;  // "component MazeManager on 'Maze_1/Tiles'"
    std::string field;

    void Error(const Json& at, const std::string& message);
    void ErrorAtLine(int line, const std::string& message);
    bool Ok() const { return errors.empty(); }

    // Resolves `path` against the document once it is built and hands the object (or null) over.
    using Resolver = std::function<void(SceneObject* found, LoadContext& ctx)>;
    void DeferRef(const Json& at, std::string path, Resolver resolve);
    void RunDeferred(const std::function<SceneObject*(const std::string&)>& find);

private:
    struct Deferred {
        std::string path, where, field;
        int line = 0;
        Resolver resolve;
    };
    std::vector<Deferred> _deferred;
};

// Old object ids to their copies, for references inside a cloned tree.
struct RemapTable {
    std::unordered_map<uint64_t, Object*> map;
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    Object* Find(ObjectId id) const {
        auto it = map.find(Key(id));
        return it == map.end() ? nullptr : it->second;
    }
};

// How one field type is read from a document. Specialise for new field types (asset references
// do so in their modules). Read returns false after reporting an error through ctx.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx);
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.IsNumber())
            return ctx.Error(j, std::string("expected a number, found ") + j.TypeName()), false;
        out = static_cast<T>(j.AsNumber());
        return true;
    }
};
template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& out, LoadContext& ctx);
};

// Enumerations read from their number, or from a name when the type lists its names with
// EnumNames<E> (a static array of {name, value} pairs).
template <class E>
struct EnumNames {
    static constexpr std::pair<const char*, E>* names = nullptr;
    static constexpr size_t count = 0;
};
#define ENUM_NAMES(E, ...)                                                  \
    template <>                                                             \
    struct EnumNames<E> {                                                   \
        static constexpr std::pair<const char*, E> names[] = {__VA_ARGS__}; \
        static constexpr size_t count = sizeof(names) / sizeof(names[0]);   \
    };

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.IsNumber()) {
            out = static_cast<E>(static_cast<int>(j.AsNumber()));
            return true;
        }
        if (j.IsString()) {
            for (size_t i = 0; i < EnumNames<E>::count; ++i)
                if (j.AsString() == EnumNames<E>::names[i].first) {
                    out = EnumNames<E>::names[i].second;
                    return true;
                }
            ctx.Error(j, "unknown value \"" + j.AsString() + "\"");
            return false;
        }
        ctx.Error(j, std::string("expected a number or a name, found ") + j.TypeName());
        return false;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.IsArray()) return ctx.Error(j, std::string("expected an array, found ") + j.TypeName()), false;
        out.clear();
        out.reserve(j.Size());  // stable addresses: deferred references point into the elements
        bool ok = true;
        for (const Json& item : j.Items()) {
            out.emplace_back();
            ok &= FieldCodec<T>::Read(item, out.back(), ctx);
        }
        return ok;
    }
    static void Remap(std::vector<T>& v, const RemapTable& t) requires requires(T& x) {
        FieldCodec<T>::Remap(x, t);
    }
    {
        for (T& x : v) FieldCodec<T>::Remap(x, t);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    // { "ref": "Path/To/Object" } or just "Path/To/Object"; "." is the document's root.
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        std::string path;
        if (j.IsString())
            path = j.AsString();
        else if (j.IsObject() && j["ref"].IsString())
            path = j["ref"].AsString();
        else if (j.IsNull())
            return out = nullptr, true;
        else
            return ctx.Error(j, "expected a reference {\"ref\": \"path\"}"), false;
        ctx.DeferRef(j, path, [&out, line = j.Line(), path](SceneObject* found, LoadContext& c) {
            if (!found) return;
            T* target = Pick(found);
            if (!target)
                return c.ErrorAtLine(line, "'" + path + "' has no component of the type this field needs");
            out = Ref<T>(target);
        });
        return true;
    }
    static void Remap(Ref<T>& r, const RemapTable& t) {
        if (Object* o = t.Find(r.Id())) r = Ref<T>(static_cast<T*>(o));
    }
    static T* Pick(SceneObject* o);
};
