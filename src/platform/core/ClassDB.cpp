/*
 * Keeps the process-wide table of component types, found by name or by C++ type, and answers which
 * fields and methods a type offers. Lookups start at the type itself and climb its base links, so
 * a derived declaration hides a base one of the same name. A call by name finds the method,
 * converts the component to the address of the class that declares it, and runs the stored
 * function. Field reads check number ranges before the value reaches the object.
 */
#include "platform/core/ClassDB.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace {
// The map by name owns the entries and the map by type only points at them. Each entry is
// allocated separately, so its address stays the same as the maps grow.
struct Registry {
    std::map<std::string, std::unique_ptr<ClassInfo>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

static bool CheckNumbers(const FieldRange& r, const Json& v, LoadContext& ctx) {
    if (v.IsArray()) {
        // Nested arrays are checked through recursion, and the first bad number ends the check, so
        // one field reports at most one range error.
        for (const Json& item : v.Items())
            if (!CheckNumbers(r, item, ctx)) return false;
        return true;
    }
    if (!v.IsNumber()) return true;  // not a number: the field's reader says what it expected
    double n = v.AsNumber();
    if (r.wholeNumbers && n != std::floor(n)) {
        ctx.Error(v, "expected a whole number, found " + Json::Number(n).Dump());
        return false;
    }
    if (n < r.min || n > r.max) {
        ctx.Error(v, Json::Number(n).Dump() + " is outside " + Json::Number(r.min).Dump() + " to " +
                         Json::Number(r.max).Dump());
        return false;
    }
    return true;
}

bool FieldRange::Check(const Json& value, LoadContext& ctx) const {
    return CheckNumbers(*this, value, ctx);
}

bool FieldInfo::Read(void* target, const Json& value, LoadContext& ctx) const {
    if (ranged && !range.Check(value, ctx)) return false;
    // The reader returns nothing, so success is judged by whether the error count grew while it
    // ran.
    size_t before = ctx.errors.size();
    read(target, value, ctx);
    return ctx.errors.size() == before;
}

ClassInfo& ClassDB::Add(const std::string& name, std::type_index type) {
    Registry& r = R();
    auto& slot = r.byName[name];
    // Adding a name again reuses its entry, so pointers handed out earlier stay valid.
    if (!slot) slot = std::make_unique<ClassInfo>();
    slot->name = name;
    slot->type = type;
    r.byType[type] = slot.get();
    return *slot;
}

const ClassInfo* ClassDB::Find(const std::string& name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassDB::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassDB::All() {
    std::vector<const ClassInfo*> out;
    // The map is ordered, so the result is sorted by name whatever the order of registration.
    for (auto& [name, info] : R().byName) out.push_back(info.get());
    return out;
}

const ClassInfo* ClassInfo::Base() const {
    // The void type marks a class without a base. The base is looked up at each call, so it may be
    // registered after the derived type; until it is, the chain ends here.
    return baseType == typeid(void) ? nullptr : ClassDB::Find(baseType);
}

const FieldInfo* ClassInfo::FindField(const std::string& field, const ClassInfo** declaredBy) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        for (const FieldInfo& f : c->fields)
            if (f.name == field) {
                if (declaredBy) *declaredBy = c;
                return &f;
            }
    return nullptr;
}

const FieldInfo* ClassInfo::FindField(const std::string& field) const {
    return FindField(field, nullptr);
}

const MethodInfo* ClassInfo::FindMethod(const std::string& method, const ClassInfo** declaredBy) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        for (const MethodInfo& m : c->methods)
            if (m.name == method) {
                if (declaredBy) *declaredBy = c;
                return &m;
            }
    return nullptr;
}

// Compares entry addresses, which works because each name has one entry. A type counts as its own
// kind, and a null argument gives false.
bool ClassInfo::IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        if (c == other) return true;
    return false;
}

void ClassDB::Attach(Component* c, const ClassInfo* info) {
    // The first class attached stays. Without a given class, the object's dynamic type is looked
    // up; if that is not registered the class stays null and a later call can still set it.
    if (c && !c->_class) c->_class = info ? info : Find(typeid(*c));
}

static bool CallOn(Component* target, const ClassInfo* declaredBy, const MethodInfo* m, const Variant& arg) {
    // The stored function casts the void pointer straight back to the declaring class, so the
    // pointer has to be that class's address, which under multiple inheritance can differ from the
    // component's own.
    void* self = declaredBy->cast(target);
    if (!self) return false;
    m->call(self, arg);
    return true;
}

bool ClassDB::Call(Component* target, const std::string& method, const Variant& arg) {
    if (!target) return false;
    const ClassInfo* info = target->Class();
    const ClassInfo* declaredBy = nullptr;
    const MethodInfo* m = info ? info->FindMethod(method, &declaredBy) : nullptr;
    if (!m) {
        LogSink::Error("no method '" + method + "' on " + target->TypeName() + " of '" + target->Name() +
                       "'");
        return false;
    }
    return CallOn(target, declaredBy, m, arg);
}

int ClassDB::SendMessage(SceneObject* object, const std::string& method, const Variant& arg) {
    if (!object) return 0;
    int called = 0;
    // Collected first: a method may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->Class()) continue;
        const ClassInfo* declaredBy = nullptr;
        if (const MethodInfo* m = c->Class()->FindMethod(method, &declaredBy))
            called += CallOn(c, declaredBy, m, arg);
    }
    if (!called) LogSink::Error("no component of '" + object->Name() + "' has a method '" + method + "'");
    return called;
}

bool ClassDB::Resolve(SceneObject* object, const std::string& qualified, Component*& outTarget,
                      const MethodInfo*& outMethod) {
    // Cleared first, so both outputs are null whenever this returns false.
    outTarget = nullptr;
    outMethod = nullptr;
    if (!object) return false;
    std::string type, method = qualified;
    // Splits at the last dot: "A.B.C" gives type "A.B" and method "C". Without a dot the whole
    // text is the method and any component type may answer.
    if (auto dot = qualified.rfind('.'); dot != std::string::npos) {
        type = qualified.substr(0, dot);
        method = qualified.substr(dot + 1);
    }
    const ClassInfo* wanted = type.empty() ? nullptr : Find(type);
    // An unknown type name fails here; otherwise the null class would be taken below as no
    // restriction.
    if (!type.empty() && !wanted) return false;
    for (auto& c : object->Components()) {
        // A component of a derived type also answers to its base's name. The first match in
        // component order wins.
        if (!c->Class() || (wanted && !c->Class()->IsA(wanted))) continue;
        if (const MethodInfo* m = c->Class()->FindMethod(method)) {
            outTarget = c.get();
            outMethod = m;
            return true;
        }
    }
    return false;
}
