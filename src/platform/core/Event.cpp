#include "platform/core/Event.h"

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
        ctx.DeferRef(item, path, [&call](SceneObject* found, LoadContext&) { call.target = found; });
        if (const Json* arg = item.Find("arg")) {
            call.hasArg = true;
            if (arg->IsBool())
                call.arg = arg->AsBool();
            else if (arg->IsString())
                call.arg = arg->AsString();
            else if (arg->IsNumber()) {
                double v = arg->AsNumber();
                if (v == static_cast<int>(v))
                    call.arg = static_cast<int>(v);
                else
                    call.arg = static_cast<float>(v);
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
