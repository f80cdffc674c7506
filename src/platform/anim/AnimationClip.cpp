/*
 * Builds an AnimationClip from JSON, reporting problems to the LoadContext and keeping what can be
 * read. FromJson hands each curve and event to ReadCurve or ReadEvent, which add it to the clip
 * only if it is usable. The property a curve names decides how ReadValue checks and stores its
 * keys. Once they are all read, FromJson works out the length and sorts the events. The helpers
 * share ctx.where and ctx.field, which say where an error lies, and FromJson puts both back before
 * returning a clip it has read.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"

namespace {
std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
    return buf;
}

// Fields a document may have; anything else is most likely a typo worth a line.
void CheckMembers(const Json& j, std::initializer_list<const char*> known, LoadContext& ctx) {
    for (auto& [key, value] : j.Members()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) ctx.Error(value, "unknown field \"" + key + "\"");
    }
}

// Appends one key's value to `numbers` or `strings`, or reports the problem and appends nothing.
// ReadCurve relies on this to keep times and values in step.
bool ReadValue(const Json& v, AnimValueKind kind, AnimationCurve& c, LoadContext& ctx) {
    switch (kind) {
        case AnimValueKind::Float:
            // The comma reports the error first and then makes the result false.
            if (!v.IsNumber())
                return ctx.Error(v, std::string("expected a number, found ") + v.TypeName()), false;
            c.numbers.push_back(static_cast<float>(v.AsNumber()));
            return true;
        case AnimValueKind::Vector3: {
            if (!v.IsArray() || v.Size() < 2 || v.Size() > 3)
                return ctx.Error(v, "expected an array of 2 or 3 numbers"), false;
            // With two numbers z stays NaN, which the transform setters take as "leave this axis":
            // [1.2, 1.2] is stored as {1.2, 1.2, NaN}. x and y are always overwritten, since
            // shorter arrays were turned away above.
            float xyz[3] = {0, 0, std::numeric_limits<float>::quiet_NaN()};
            for (size_t i = 0; i < v.Size(); ++i) {
                if (!v[i].IsNumber()) return ctx.Error(v[i], "expected a number"), false;
                xyz[i] = static_cast<float>(v[i].AsNumber());
            }
            c.numbers.insert(c.numbers.end(), xyz, xyz + 3);
            return true;
        }
        case AnimValueKind::Color: {
            Color col;
            if (!FieldCodec<Color>::Read(v, col, ctx)) return false;
            c.numbers.insert(c.numbers.end(), {col.r, col.g, col.b, col.a});
            return true;
        }
        case AnimValueKind::Bool:
            if (!v.IsBool())
                return ctx.Error(v, std::string("expected true or false, found ") + v.TypeName()), false;
            // Booleans share the number array, one float per key.
            c.numbers.push_back(v.AsBool() ? 1.f : 0.f);
            return true;
        case AnimValueKind::String:
            if (!v.IsString())
                return ctx.Error(v, std::string("expected a string, found ") + v.TypeName()), false;
            c.strings.push_back(v.AsString());
            return true;
    }
    return false;
}

// A wrong path, property or key list drops the whole curve; a bad key drops only itself, and a bad
// interpolation is reported and leaves the default.
void ReadCurve(const Json& j, size_t index, AnimationClip& clip, LoadContext& ctx) {
    ctx.field = "curves[" + std::to_string(index) + "]";
    if (!j.IsObject()) return ctx.Error(j, "expected a curve object");
    CheckMembers(j, {"path", "property", "interpolation", "keys"}, ctx);
    AnimationClip::Curve curve;
    if (const Json* p = j.Find("path")) {
        if (!p->IsString()) return ctx.Error(*p, "expected the path of a child, \"\" for the object itself");
        curve.path = p->AsString();
    }
    const Json& prop = j["property"];
    if (!prop.IsString())
        return ctx.Error(prop.IsNull() ? j : prop, "expected \"property\": a property name");
    curve.propertyName = prop.AsString();
    // The clip keeps this pointer into the property table, so the property must stay registered as
    // long as the clip is used.
    curve.property = AnimationBindings::Parse(curve.propertyName);
    if (!curve.property) return ctx.Error(prop, "unknown property \"" + curve.propertyName + "\"");
    const AnimValueKind kind = curve.property->kind;
    AnimationCurve& c = curve.curve;
    // Strings have 0 components, but the width is kept at 1 or more.
    c.width = std::max(ComponentCount(kind), 1);
    if (kind == AnimValueKind::Bool || kind == AnimValueKind::String)
        c.interpolation = AnimationCurve::Interpolation::Stepped;
    // "linear" needs no assignment: number curves start that way, and boolean and string curves
    // stay stepped even when it is written.
    if (const Json* interp = j.Find("interpolation")) {
        const std::string s = interp->IsString() ? interp->AsString() : "";
        if (s == "stepped")
            c.interpolation = AnimationCurve::Interpolation::Stepped;
        else if (s != "linear")
            ctx.Error(*interp, "expected \"linear\" or \"stepped\"");
    }
    const Json& keys = j["keys"];
    if (!keys.IsArray() || keys.Size() == 0)
        return ctx.Error(keys.IsNull() ? j : keys, "expected \"keys\": a list of keys");
    for (size_t k = 0; k < keys.Size(); ++k) {
        const Json& key = keys[k];
        const Json *time = nullptr, *value = nullptr;
        if (key.IsArray() && key.Size() == 2) {
            time = &key[0];
            value = &key[1];
        } else if (key.IsObject()) {
            time = key.Find("time");
            value = key.Find("value");
        }
        if (!time || !value) {
            ctx.Error(key, "expected a key [time, value] or {\"time\": t, \"value\": v}");
            continue;
        }
        if (!time->IsNumber() || time->AsNumber() < 0 || !std::isfinite(time->AsNumber())) {
            ctx.Error(*time, "expected a key time of 0 or more seconds");
            continue;
        }
        const float t = static_cast<float>(time->AsNumber());
        // KeyAt searches by halves and needs ascending times. Equal times are allowed and make a
        // jump: with keys at 0, 0.2, 0.2 and 0.5, the third is in force at 0.2. The comparison is
        // with the last key accepted, not the last one written.
        if (!c.times.empty() && t < c.times.back()) {
            ctx.Error(*time, "key times must not go backwards");
            continue;
        }
        // The time goes in only after its value was stored, so a bad value leaves no key without
        // one.
        if (ReadValue(*value, kind, c, ctx)) c.times.push_back(t);
    }
    // A curve without keys is left out; FromJson depends on this when it takes the last time of
    // each curve.
    if (!c.times.empty()) clip.curves.push_back(std::move(curve));
}

// Unlike a curve, an event is dropped as a whole on a bad time, method or argument; an unknown
// field is only reported.
void ReadEvent(const Json& j, size_t index, AnimationClip& clip, LoadContext& ctx) {
    ctx.field = "events[" + std::to_string(index) + "]";
    if (!j.IsObject()) return ctx.Error(j, "expected an event object");
    CheckMembers(j, {"time", "method", "float", "int", "string", "object"}, ctx);
    AnimationEvent e;
    const Json& time = j["time"];
    if (!time.IsNumber() || time.AsNumber() < 0 || !std::isfinite(time.AsNumber()))
        return ctx.Error(time.IsNull() ? j : time, "expected \"time\": 0 or more seconds");
    e.time = static_cast<float>(time.AsNumber());
    const Json& method = j["method"];
    if (!method.IsString() || method.AsString().empty())
        return ctx.Error(method.IsNull() ? j : method, "expected \"method\": the name of a method");
    e.method = method.AsString();
    // Each argument found overwrites e.arg, so the count is what catches an event with two of
    // them.
    int args = 0;
    if (const Json* f = j.Find("float")) {
        ++args;
        if (!f->IsNumber()) return ctx.Error(*f, "expected a number");
        e.arg = static_cast<float>(f->AsNumber());
    }
    if (const Json* i = j.Find("int")) {
        ++args;
        // JSON numbers carry no integer type, so 2.0 passes and 2.5 is refused.
        if (!i->IsNumber() || i->AsNumber() != std::floor(i->AsNumber()))
            return ctx.Error(*i, "expected a whole number");
        e.arg = static_cast<int>(i->AsNumber());
    }
    if (const Json* s = j.Find("string")) {
        ++args;
        if (!s->IsString()) return ctx.Error(*s, "expected a string");
        e.arg = s->AsString();
    }
    if (const Json* o = j.Find("object")) {
        ++args;
        if (!o->IsString())
            return ctx.Error(*o, "expected the path of an object, \".\" for the animated one");
        e.objectPath = o->AsString();
        e.objectArg = true;
    }
    if (args > 1) return ctx.Error(j, "an event takes at most one argument");
    clip.events.push_back(std::move(e));
}
}  // namespace

// Never returns null: a document that is not an object gives an empty clip with the fallback name
// and length 0.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& doc, LoadContext& ctx,
                                                       const std::string& fallbackName) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = fallbackName;
    // The context may already describe an outer document with this clip inline, so its place is
    // saved and restored at the end.
    const std::string where = ctx.where, field = ctx.field;
    if (!doc.IsObject()) {
        ctx.Error(doc, "expected a clip object");
        return clip;
    }
    // Read before the rest so that later errors carry the clip's own name. An outer "Hand" and a
    // clip "Tap" give "Hand: clip 'Tap'".
    if (const Json* n = doc.Find("clip"); n && n->IsString()) clip->name = n->AsString();
    ctx.where = (where.empty() ? "" : where + ": ") + "clip '" + clip->name + "'";
    ctx.field.clear();
    CheckMembers(doc, {"clip", "length", "loop", "curves", "events"}, ctx);
    if (const Json* loop = doc.Find("loop")) {
        ctx.field = "loop";
        FieldCodec<bool>::Read(*loop, clip->loop, ctx);
        ctx.field.clear();
    }
    if (const Json* curves = doc.Find("curves")) {
        if (!curves->IsArray())
            ctx.Error(*curves, "expected a list of curves");
        else
            for (size_t i = 0; i < curves->Size(); ++i) ReadCurve((*curves)[i], i, *clip, ctx);
    }
    if (const Json* events = doc.Find("events")) {
        if (!events->IsArray())
            ctx.Error(*events, "expected a list of events");
        else
            for (size_t i = 0; i < events->Size(); ++i) ReadEvent((*events)[i], i, *clip, ctx);
    }
    ctx.field.clear();
    float last = 0;
    // Without a written length the clip ends at its last key or event: curves ending at 0.3 and
    // 0.5 with an event at 0.7 give 0.7. back() is the latest key because times ascend.
    for (const Curve& c : clip->curves) last = std::max(last, c.curve.times.back());
    for (const AnimationEvent& e : clip->events) last = std::max(last, e.time);
    clip->length = last;
    if (const Json* length = doc.Find("length")) {
        ctx.field = "length";
        if (!length->IsNumber() || length->AsNumber() < 0 || !std::isfinite(length->AsNumber())) {
            ctx.Error(*length, "expected a length of 0 or more seconds");
        } else {
            // A written length wins even if it is shorter than the keys. Events past it are
            // reported but stay in the clip.
            clip->length = static_cast<float>(length->AsNumber());
            for (const AnimationEvent& e : clip->events)
                if (e.time > clip->length)
                    ctx.Error(*length, "event '" + e.method + "' at " + Seconds(e.time) +
                                           " s lies after the end of the clip");
        }
    }
    // Stable, so events at the same time keep their order in the document.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    ctx.where = where;
    ctx.field = field;
    return clip;
}
