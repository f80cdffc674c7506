/*
 * Builds a controller from its JSON document, turning the names that connect its parts into list
 * indexes. Parameters and states are read before the default state and the transitions, because
 * those look names up in the finished lists. Problems are reported through the shared LoadContext,
 * whose field is set to the entry being read, and reading goes on. An entry that can't be used is
 * left out, while a lesser mistake keeps the entry with a default value.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"

namespace {
// An unknown field is reported at its value but does not reject the entry that holds it.
void CheckMembers(const Json& j, std::initializer_list<const char*> known, LoadContext& ctx) {
    for (auto& [key, value] : j.Members()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) ctx.Error(value, "unknown field \"" + key + "\"");
    }
}

// Leaves out untouched on failure, so the caller's default stays. The finite test is needed for
// NaN, which is not below 0, and for infinity. ReadStates goes on with the default speed, while
// ReadTransitions drops the entry.
bool ReadSeconds(const Json& j, float& out, LoadContext& ctx, const char* what) {
    if (!j.IsNumber() || j.AsNumber() < 0 || !std::isfinite(j.AsNumber()))
        return ctx.Error(j, std::string("expected ") + what + " of 0 or more"), false;
    out = static_cast<float>(j.AsNumber());
    return true;
}

using Controller = AnimatorController;

void ReadParameters(const Json& list, Controller& c, LoadContext& ctx) {
    if (!list.IsArray()) return ctx.Error(list, "expected a list of parameters");
    for (size_t i = 0; i < list.Size(); ++i) {
        const Json& j = list[i];
        ctx.field = "parameters[" + std::to_string(i) + "]";
        if (!j.IsObject()) {
            ctx.Error(j, "expected a parameter object");
            continue;
        }
        CheckMembers(j, {"name", "type", "default"}, ctx);
        Controller::Parameter p;
        const Json& name = j["name"];
        if (!name.IsString() || name.AsString().empty()) {
            // A missing name has no place of its own in the document, so the error points at the
            // whole entry instead.
            ctx.Error(name.IsNull() ? j : name, "expected \"name\"");
            continue;
        }
        p.name = name.AsString();
        if (c.FindParameter(p.name) >= 0) {
            ctx.Error(name, "a second parameter named '" + p.name + "'");
            continue;
        }
        const std::string type = j["type"].IsString() ? j["type"].AsString() : "";
        if (type == "bool")
            p.type = Controller::Parameter::Type::Bool;
        else if (type != "trigger") {
            ctx.Error(j["type"].IsNull() ? j : j["type"], "expected \"type\": \"trigger\" or \"bool\"");
            continue;
        }
        if (const Json* d = j.Find("default")) {
            if (p.type != Controller::Parameter::Type::Bool)
                ctx.Error(*d, "only a bool has a default");
            else
                FieldCodec<bool>::Read(*d, p.defaultValue, ctx);
        }
        // An index counts the accepted parameters, not the document's entries: if entry 0 was
        // rejected, entry 1 gets index 0. Of two with the same name the first is kept.
        c.parameters.push_back(std::move(p));
    }
}

void ReadStates(const Json& list, Controller& c, LoadContext& ctx, const Controller::ClipSource& clips) {
    if (!list.IsArray()) return ctx.Error(list, "expected a list of states");
    for (size_t i = 0; i < list.Size(); ++i) {
        const Json& j = list[i];
        ctx.field = "states[" + std::to_string(i) + "]";
        if (!j.IsObject()) {
            ctx.Error(j, "expected a state object");
            continue;
        }
        CheckMembers(j, {"name", "clip", "speed", "loop", "ambient"}, ctx);
        Controller::State s;
        const Json& name = j["name"];
        if (!name.IsString() || name.AsString().empty()) {
            ctx.Error(name.IsNull() ? j : name, "expected \"name\"");
            continue;
        }
        s.name = name.AsString();
        if (c.FindState(s.name) >= 0) {
            ctx.Error(name, "a second state named '" + s.name + "'");
            continue;
        }
        if (const Json* clip = j.Find("clip")) {
            if (clip->IsString())
                s.clip = clips(clip->AsString(), *clip, ctx);
            else if (clip->IsObject()) {
                // The nested reader shares ctx, so the field is put back for errors in the state's
                // remaining members.
                const std::string field = ctx.field;
                s.clip = AnimationClip::FromJson(*clip, ctx, s.name);
                ctx.field = field;
            } else
                ctx.Error(*clip, "expected the path of a clip document or a clip object");
        }
        // A state without a usable clip gets an empty one, because Animator reads the clip of the
        // state it plays without a null test.
        if (!s.clip) {
            auto empty = std::make_shared<AnimationClip>();
            empty->name = s.name;
            s.clip = empty;
        }
        // The clip's own setting is only the default: a looping clip plays once in a state with
        // "loop": false.
        s.loop = s.clip->loop;
        if (const Json* loop = j.Find("loop")) FieldCodec<bool>::Read(*loop, s.loop, ctx);
        if (const Json* speed = j.Find("speed")) ReadSeconds(*speed, s.speed, ctx, "a speed");
        if (const Json* ambient = j.Find("ambient")) FieldCodec<bool>::Read(*ambient, s.ambient, ctx);
        c.states.push_back(std::move(s));
    }
}

// Reports its own errors and returns -1, which in a Transition means that there is no such
// condition. The caller must therefore drop the entry: with a misspelled trigger and an exitTime
// of 1 it would otherwise fire on time alone.
int ParameterOf(const Json& j, Controller::Parameter::Type type, const Controller& c, LoadContext& ctx) {
    if (!j.IsString()) {
        ctx.Error(j, "expected a parameter name");
        return -1;
    }
    int p = c.FindParameter(j.AsString());
    if (p < 0) {
        ctx.Error(j, "no parameter named '" + j.AsString() + "'");
        return -1;
    }
    if (c.parameters[static_cast<size_t>(p)].type != type) {
        ctx.Error(j, "'" + j.AsString() + "' is not a " +
                         (type == Controller::Parameter::Type::Bool ? "bool" : "trigger"));
        return -1;
    }
    return p;
}

void ReadTransitions(const Json& list, Controller& c, LoadContext& ctx) {
    if (!list.IsArray()) return ctx.Error(list, "expected a list of transitions");
    for (size_t i = 0; i < list.Size(); ++i) {
        const Json& j = list[i];
        ctx.field = "transitions[" + std::to_string(i) + "]";
        if (!j.IsObject()) {
            ctx.Error(j, "expected a transition object");
            continue;
        }
        CheckMembers(j, {"from", "to", "trigger", "bool", "value", "exitTime", "duration"}, ctx);
        Controller::Transition t;
        bool ok = true;
        auto state = [&](const char* key, bool anyAllowed) -> int {
            const Json& name = j[key];
            if (!name.IsString()) {
                ctx.Error(name.IsNull() ? j : name, std::string("expected \"") + key + "\": a state name");
                ok = false;
                return -1;
            }
            // Here -1 stands for any state and ok stays true, unlike the -1 of a failed lookup.
            // For "to", "*" is looked up like any other name.
            if (anyAllowed && name.AsString() == "*") return -1;
            int index = c.FindState(name.AsString());
            if (index < 0) {
                ctx.Error(name, "no state named '" + name.AsString() + "'");
                ok = false;
            }
            return index;
        };
        t.from = state("from", true);
        t.to = state("to", false);
        if (const Json* trig = j.Find("trigger")) {
            t.trigger = ParameterOf(*trig, Controller::Parameter::Type::Trigger, c, ctx);
            ok = ok && t.trigger >= 0;
        }
        if (const Json* b = j.Find("bool")) {
            t.boolParam = ParameterOf(*b, Controller::Parameter::Type::Bool, c, ctx);
            ok = ok && t.boolParam >= 0;
        }
        if (const Json* v = j.Find("value")) {
            // A "bool" that is present but wrong has been reported already, so it draws no second
            // error here.
            if (t.boolParam < 0 && !j.Has("bool")) ctx.Error(*v, "\"value\" belongs to a \"bool\" condition");
            FieldCodec<bool>::Read(*v, t.boolValue, ctx);
        }
        // ReadSeconds stands before ok in the expression so that it runs, and reports, even after
        // an earlier field has failed.
        if (const Json* e = j.Find("exitTime")) ok = ReadSeconds(*e, t.exitTime, ctx, "an exit time") && ok;
        if (const Json* d = j.Find("duration")) ok = ReadSeconds(*d, t.duration, ctx, "a duration") && ok;
        // Looks at which fields are present rather than at what was read, so a misspelled trigger
        // is not also reported as missing.
        if (!j.Has("trigger") && !j.Has("bool") && !j.Has("exitTime")) {
            ctx.Error(j, "a transition needs a \"trigger\", a \"bool\" or an \"exitTime\"");
            ok = false;
        }
        // The order of the document is kept, since Animator takes the first transition that
        // matches.
        if (ok) c.transitions.push_back(t);
    }
}
}  // namespace

// Compares names exactly and returns the first match or -1. ReadStates also uses it, on the list
// built so far, to refuse duplicates.
int AnimatorController::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Returns a controller even for a document that is not an object; it is then empty and carries the
// fallback name. The caller's where and field are put back at the end, so its later errors keep
// their own place.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, LoadContext& ctx,
                                                                 const std::string& fallbackName,
                                                                 const ClipSource& clips) {
    auto c = std::make_shared<AnimatorController>();
    c->name = fallbackName;
    const std::string where = ctx.where, field = ctx.field;
    if (!doc.IsObject()) {
        ctx.Error(doc, "expected a controller object");
        return c;
    }
    if (const Json* n = doc.Find("controller"); n && n->IsString()) c->name = n->AsString();
    ctx.where = "controller '" + c->name + "'";
    ctx.field.clear();
    CheckMembers(doc, {"controller", "parameters", "states", "defaultState", "transitions"}, ctx);
    if (const Json* p = doc.Find("parameters")) ReadParameters(*p, *c, ctx);
    if (const Json* s = doc.Find("states")) ReadStates(*s, *c, ctx, clips);
    // The readers leave the field at their last entry, such as "states[3]", which would mislabel
    // the next error.
    ctx.field.clear();
    if (c->states.empty()) ctx.Error(doc, "a controller needs at least one state");
    if (const Json* d = doc.Find("defaultState")) {
        ctx.field = "defaultState";
        // A value that is not a string takes the same path as an unknown name: it is reported, and
        // defaultState keeps its initial value.
        int index = d->IsString() ? c->FindState(d->AsString()) : -1;
        if (index < 0)
            ctx.Error(*d, "no state named " + (d->IsString() ? "'" + d->AsString() + "'" : d->Dump()));
        else
            c->defaultState = index;
    }
    if (const Json* t = doc.Find("transitions")) ReadTransitions(*t, *c, ctx);
    ctx.where = where;
    ctx.field = field;
    return c;
}
