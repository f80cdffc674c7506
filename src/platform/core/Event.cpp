#include "platform/core/Event.h"

#include <cmath>

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"

int detail::NextListenerId() {
    static int next = 1;
    return next++;
}

void detail::InvokePersistent(const PersistentCall& call, const Variant& dynamicArg) {
    SceneObject* target = call.target.Get();
    if (!target) return;  // its object is gone; content listeners die with their targets
    Component* c = nullptr;
    const MethodInfo* m = nullptr;
    if (!ClassDB::Resolve(target, call.method, c, m)) {
        LogSink::Error(call.file + ":" + std::to_string(call.line) + ": listener: no method '" + call.method +
                       "' on '" + target->Name() + "'");
        return;
    }
    ClassDB::Call(c, m->name, call.hasArg ? call.arg : dynamicArg);
}

namespace {
// Once the target is known: it must answer the method, and a name given for an enumeration
// argument must be one of its names (a misspelt scene would otherwise load scene 0).
void CheckCall(const PersistentCall& call, SceneObject* target, const std::string& path, LoadContext& ctx) {
    Component* c = nullptr;
    const MethodInfo* m = nullptr;
    if (!ClassDB::Resolve(target, call.method, c, m)) {
        // A template's object may get the component where the template is used (a scene adds
        // the screen's manager to the template's root), after the template's own references are
        // checked: a method that its named type has is enough. A misspelt type or method is not.
        const size_t dot = call.method.find('.');
        const ClassInfo* type =
            dot == std::string::npos ? nullptr : ClassDB::Find(call.method.substr(0, dot));
        m = type ? type->FindMethod(call.method.substr(dot + 1)) : nullptr;
        if (!m) {
            ctx.ErrorAtLine(call.line, "listener: no method '" + call.method + "' on '" + path + "'");
            return;
        }
    }
    auto* name = std::get_if<std::string>(&call.arg);
    if (!call.hasArg || !name || m->enumNames.empty()) return;
    std::string known;
    for (const std::string& n : m->enumNames) {
        if (n == *name) return;
        known += (known.empty() ? "" : ", ") + n;
    }
    ctx.ErrorAtLine(call.line,
                    "listener: unknown name \"" + *name + "\" for " + call.method + " (" + known + ")");
}
}  // namespace

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, LoadContext& ctx) {
    if (!j.IsArray()) return ctx.Error(j, "expected a list of listeners [{\"target\", \"method\"}]"), false;
    out.clear();
    out.reserve(j.Size());
    bool ok = true;
    for (const Json& item : j.Items()) {
        if (!item.IsObject() || !item["method"].IsString()) {
            ctx.Error(item, "a listener needs \"method\" (and \"target\", \".\" when omitted)");
            ok = false;
            continue;
        }
        for (auto& [key, value] : item.Members())
            if (key != "target" && key != "method" && key != "arg") {
                ctx.Error(value, "unknown listener member \"" + key + "\"");
                ok = false;
            }
        out.emplace_back();
        PersistentCall& call = out.back();
        call.method = item["method"].AsString();
        call.line = item.Line();
        call.file = ctx.file;
        std::string path = item["target"].IsString() ? item["target"].AsString() : ".";
        ctx.DeferRef(item, path, [&call, path](SceneObject* found, LoadContext& c) {
            call.target = found;
            if (found) CheckCall(call, found, path, c);
        });
        if (const Json* arg = item.Find("arg")) {
            call.hasArg = true;
            if (arg->IsBool())
                call.arg = arg->AsBool();
            else if (arg->IsString())
                call.arg = arg->AsString();
            else if (arg->IsNumber()) {
                // Converted only once known to fit: a cast of 1e95 to int is undefined.
                double v = arg->AsNumber();
                if (std::fabs(v) > 1e6) {
                    ctx.Error(*arg, "listener argument " + Json::Number(v).Dump() +
                                        " is outside -1000000 to 1000000");
                    ok = false;
                } else if (v == std::floor(v)) {
                    call.arg = static_cast<int>(v);
                } else {
                    call.arg = static_cast<float>(v);
                }
            } else if (arg->IsObject() && (*arg)["ref"].IsString()) {
                ctx.DeferRef(*arg, (*arg)["ref"].AsString(),
                             [&call](SceneObject* found, LoadContext&) { call.arg = Ref<Object>(found); });
            } else {
                ctx.Error(*arg, "a listener argument is a bool, number, string or {\"ref\": path}");
                ok = false;
            }
        }
    }
    return ok;
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RemapTable& t) {
    for (PersistentCall& c : calls) {
        if (Object* o = t.Find(c.target.Id())) c.target = static_cast<SceneObject*>(o);
        if (auto* r = std::get_if<Ref<Object>>(&c.arg))
            if (Object* o = t.Find(r->Id())) *r = Ref<Object>(o);
    }
}
