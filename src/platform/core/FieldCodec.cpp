/*
 * Turns JSON values into typed fields and collects the errors in the load context. Each Read here
 * assigns its output only once the whole value is accepted. References wait instead: DeferRef
 * stores them with their place in the document, and RunDeferred later looks them up, so a late
 * error still names the right field.
 */
#include "platform/core/FieldCodec.h"

#include <cstdlib>

void LoadContext::Error(const Json& at, const std::string& message) {
    ErrorAtLine(at.Line(), message);
}

void LoadContext::ErrorAtLine(int line, const std::string& message) {
    std::string e = file + ":" + std::to_string(line) + ": ";
    if (!where.empty()) e += where + ": ";
    if (!field.empty()) e += "field '" + field + "': ";
    errors.push_back(e + message);
}

void LoadContext::DeferRef(const Json& at, std::string path, Resolver resolve) {
    _deferred.push_back({std::move(path), where, field, at.Line(), std::move(resolve)});
}

void LoadContext::RunDeferred(const std::function<SceneObject*(const std::string&)>& find) {
    // The queue is moved out first, so a resolver may call DeferRef without disturbing this loop;
    // what it adds waits for another RunDeferred.
    auto pending = std::move(_deferred);
    _deferred.clear();
    std::string w = where, f = field;
    for (Deferred& d : pending) {
        where = d.where;
        field = d.field;
        SceneObject* found = find(d.path);
        if (!found) ErrorAtLine(d.line, "no object at path '" + d.path + "'");
        // Called even when nothing was found, so every resolver must accept null.
        d.resolve(found, *this);
    }
    where = w;
    field = f;
}

bool FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.IsBool()) return ctx.Error(j, std::string("expected true or false, found ") + j.TypeName()), false;
    out = j.AsBool();
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.IsString()) return ctx.Error(j, std::string("expected a string, found ") + j.TypeName()), false;
    out = j.AsString();
    return true;
}

// Needs room for max floats in out. Elements missing from a shorter array keep the caller's
// values, which is how callers supply defaults.
static bool ReadFloats(const Json& j, float* out, size_t min, size_t max, LoadContext& ctx) {
    if (!j.IsArray() || j.Size() < min || j.Size() > max) {
        ctx.Error(j, "expected an array of " + std::to_string(min) +
                         (min == max ? "" : " to " + std::to_string(max)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.Size(); ++i) {
        if (!j[i].IsNumber()) return ctx.Error(j[i], "expected a number"), false;
        out[i] = static_cast<float>(j[i].AsNumber());
    }
    return true;
}

bool FieldCodec<Vector2>::Read(const Json& j, Vector2& out, LoadContext& ctx) {
    float v[2];
    if (!ReadFloats(j, v, 2, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const Json& j, Vector3& out, LoadContext& ctx) {
    // A two-number array leaves z at 0: [1, 2] becomes (1, 2, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 2, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.IsString()) {
        const std::string& s = j.AsString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            // Parsing stops at the first character that is not a hex digit, so "#12G456" ends
            // early and falls through to the error.
            if (end && *end == '\0') {
                // In the long form the lowest byte is alpha: "#FF000080" splits into colour FF0000
                // and 0x80 / 255, about 0.5.
                if (s.size() == 7)
                    out = Color::Hex(static_cast<unsigned>(v));
                else
                    out = Color::Hex(static_cast<unsigned>(v >> 8), (v & 255) / 255.f);
                return true;
            }
        }
        ctx.Error(j, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
        return false;
    }
    // Alpha starts at 1, so three numbers give an opaque colour.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Rect>::Read(const Json& j, Rect& out, LoadContext& ctx) {
    float v[4];
    if (!ReadFloats(j, v, 4, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
