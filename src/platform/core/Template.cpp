/*
 * Turns JSON documents into object trees, and copies live trees. TemplateBuilder assembles a
 * detached, dormant tree; references wait in the LoadContext until RunDeferred resolves them
 * against the finished tree, and after that the tree is inserted and woken. Validation takes the
 * same path but stops before insertion. Copies of live objects go through Clone, which records old
 * ids against new objects, and Remap, which rewrites fields from that table. Mistakes in a
 * document's content are collected in the context and leave placeholders or skipped fields, so one
 * pass reports many of them.
 */
#include "platform/core/Template.h"

#include <cmath>

#include <filesystem>
#include <map>

#include "platform/core/ClassDB.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace {
// The key is the path as the caller wrote it, so a relative and an absolute path to one file make
// two entries.
std::map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

std::string ResolvePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return Paths::Content(path);
}

void LogErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) LogSink::Error(e);
}
}  // namespace

// A cache hit doesn't look at the disk, so an edited file is seen once its entry has been dropped.
// Failures aren't cached: each new call tries again and logs again.
std::shared_ptr<const Template> Template::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string full = ResolvePath(path);
    std::string error;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        // A directory at this path leaves `ec` clear and is reported as "no such file" too. Other
        // failures, such as denied access, keep the system's message.
        bool absent = !ec || ec == std::errc::no_such_file_or_directory;
        LogSink::Error("template " + path + ": " + (absent ? std::string("no such file") : ec.message()) +
                       " (" + full + ")");
        return nullptr;
    }
    Json root = Json::ParseFile(full, &error);
    if (!error.empty()) {
        LogSink::Error(path + ": " + error);
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->_file = path;
    t->_root = std::move(root);
    cache[path] = t;
    return t;
}

// Stays out of the cache; `name` serves as the file name in messages.
std::shared_ptr<const Template> Template::FromText(const std::string& text, const std::string& name) {
    std::string error;
    Json root = Json::Parse(text, &error);
    if (!error.empty()) {
        LogSink::Error(name + ": " + error);
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->_file = name;
    t->_root = std::move(root);
    return t;
}

// Templates still held elsewhere stay valid, since the cache drops just its own share. The next
// Load parses the file anew.
void Template::ClearCache() {
    Cache().clear();
}

void Template::ReleaseUnused() {
    // A count of 1 means the cache is the sole owner; a template held by a TemplateRef has a
    // higher count and stays.
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Turns document nodes into detached, not yet awake object trees.
class TemplateBuilder {
public:
    // The context is kept by reference and must outlive the builder.
    explicit TemplateBuilder(LoadContext& ctx) : _ctx(ctx) {}

    // The result is non-null even for a broken node: a placeholder takes its place, so callers can
    // dereference it and the siblings still get built. `depth` counts nested templates, not levels
    // of children.
    std::unique_ptr<SceneObject> Build(const Json& node, const std::string& path, int depth = 0) {
        if (!node.IsObject()) {
            _ctx.Error(node, std::string("an object entry must be a JSON object, found ") + node.TypeName());
            return NewObject("(broken)", nullptr);
        }
        std::unique_ptr<SceneObject> obj;
        // The nested template is built first and this node's own members are applied on top, so
        // they override its name, position and so on.
        if (const Json* t = node.Find("template")) {
            obj = BuildNested(*t, depth);
        } else {
            // SceneObject's constructor needs its transform, so the component list is searched for
            // the transform type before any entry is applied.
            obj = NewObject(node["name"].IsString() ? node["name"].AsString() : "New Object",
                            TransformTypeOf(node["components"]));
        }
        Apply(node, *obj, path, depth);
        return obj;
    }

    static std::unique_ptr<SceneObject> NewObject(const std::string& name, const ClassInfo* transformType) {
        std::unique_ptr<Transform> t;
        // The cast relies on callers passing null or a class whose `isTransform` is set.
        if (transformType && transformType->create)
            t.reset(static_cast<Transform*>(transformType->create().release()));
        else
            t = std::make_unique<Transform>();
        return std::unique_ptr<SceneObject>(new SceneObject(std::move(t), name));
    }

    // A copy of a live tree; `table` learns old ids -> new objects for the remap.
    static std::unique_ptr<SceneObject> Clone(const SceneObject& src, RemapTable& table) {
        // Cloning through the registered class keeps a derived transform whole; the fallback
        // copies just the Transform part.
        const ClassInfo* tinfo = src.GetTransform()->Class();
        std::unique_ptr<Transform> t;
        if (tinfo && tinfo->clone)
            t.reset(static_cast<Transform*>(tinfo->clone(*src.GetTransform()).release()));
        else
            t = std::make_unique<Transform>(*src.GetTransform());
        auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(t), src.Name()));
        obj->_tag = src._tag;
        obj->_layer = src._layer;
        // `_built` and `_activeInHierarchy` keep their defaults, so the copy starts dormant and
        // gets its own Awake even if the source has long been awake.
        obj->_activeSelf = src._activeSelf;
        // Fields may refer to an object or to its transform, so both ids are recorded.
        table.map[RemapTable::Key(src.Id())] = obj.get();
        table.map[RemapTable::Key(src.GetTransform()->Id())] = obj->GetTransform();
        // Slot 0 is the transform, which the constructor has already attached.
        for (size_t i = 1; i < src._components.size(); ++i) {
            const Component& c = *src._components[i];
            if (c.IsDestroyRequestedPublic()) continue;
            const ClassInfo* info = c.Class();
            if (!info || !info->clone) {
                LogSink::Error("cannot copy " + c.TypeName() + " of '" + src.Name() +
                               "': the type is not registered");
                continue;
            }
            Component* copy = obj->AttachComponent(info->clone(c), false);
            table.map[RemapTable::Key(c.Id())] = copy;
        }
        for (auto& child : src._children) {
            // Dying children are left out like dying components, so their ids don't enter the
            // table either.
            if (child->_destroyRequested) continue;
            SceneObject::Insert(Clone(*child, table), obj.get(), 1 << 30);
        }
        return obj;
    }

    // Must run after the whole Clone, or a reference to a later sibling would find no entry.
    // Fields are listed per class, so the loop climbs the base classes, and `cast` gives the
    // address of the part that declares them.
    static void Remap(SceneObject& root, const RemapTable& table) {
        root.ForEachInTree([&](SceneObject* o) {
            for (auto& c : o->_components) {
                for (const ClassInfo* info = c->Class(); info; info = info->Base()) {
                    void* self = info->cast(c.get());
                    for (const FieldInfo& f : info->fields)
                        if (f.remap && self) f.remap(self, table);
                }
            }
        });
    }

    // SceneObject grants friendship to this class, so the free functions below reach its private
    // steps through these wrappers.
    static SceneObject* Adopt(std::unique_ptr<SceneObject> tree, Transform* parent) {
        return SceneObject::Adopt(std::move(tree), parent);
    }
    // Links the tree without waking it; `_built` stays false, so no callbacks run until Wake, or
    // MarkBuilt followed by Activate.
    static SceneObject* InsertDormant(std::unique_ptr<SceneObject> tree, Transform* parent) {
        return SceneObject::Insert(std::move(tree), parent ? parent->Owner() : nullptr, 1 << 30);
    }
    static void Wake(SceneObject* root) {
        root->MarkBuilt();
        root->RefreshActive();
    }
    static void MarkBuilt(SceneObject* root) { root->MarkBuilt(); }
    static void Activate(SceneObject* root) { root->RefreshActive(); }

private:
    std::unique_ptr<SceneObject> BuildNested(const Json& ref, int depth) {
        if (!ref.IsString()) {
            _ctx.Error(ref, "\"template\" names a template document by its path");
            return NewObject("(broken)", nullptr);
        }
        // The outer document has depth 0. Nested documents are built at depths 1 to 17, and a
        // reference inside one at 17 gets a placeholder, which ends a template that includes
        // itself.
        if (depth > 16) {
            _ctx.Error(ref, "templates nested too deep (a template that includes itself?)");
            return NewObject("(broken)", nullptr);
        }
        // The shared pointer keeps the document alive while its nodes are read, even if the cache
        // is cleared.
        auto t = Template::Load(ref.AsString());
        if (!t) {
            _ctx.Error(ref, "missing template \"" + ref.AsString() + "\"");
            return NewObject("(missing " + ref.AsString() + ")", nullptr);
        }
        // Its own references resolve inside it, against its own root.
        LoadContext inner;
        inner.file = t->File();
        TemplateBuilder b(inner);
        auto obj = b.Build(t->Root(), "", depth + 1);
        SceneObject* root = obj.get();
        // Runs before the outer node's members are applied, so an inner path can't land on a child
        // that the outer document adds.
        inner.RunDeferred(
            [root](const std::string& p) { return p.empty() || p == "." ? root : root->FindPath(p); });
        for (auto& e : inner.errors) _ctx.errors.push_back(e);
        return obj;
    }

    // The first transform entry decides the type. Unknown types are passed over silently here
    // because ApplyComponent reports them.
    static const ClassInfo* TransformTypeOf(const Json& comps) {
        if (!comps.IsArray()) return nullptr;
        for (const Json& c : comps.Items())
            if (const ClassInfo* info = ClassDB::Find(c["type"].AsString()); info && info->isTransform)
                return info;
        return nullptr;
    }

    void Apply(const Json& node, SceneObject& obj, const std::string& path, int depth) {
        std::string here = path.empty() ? obj.Name() : path;
        for (auto& [key, v] : node.Members()) {
            _ctx.where = "object '" + here + "'";
            _ctx.field = key;
            // Build has already used "template". The other two wait until the loop ends, so an
            // object's own members are set before its components and children, whatever their
            // order in the document.
            if (key == "template" || key == "components" || key == "children") continue;
            if (key == "name") {
                if (v.IsString())
                    obj._name = v.AsString();
                else
                    _ctx.Error(v, "expected a string");
            } else if (key == "tag") {
                if (v.IsString())
                    obj._tag = v.AsString();
                else
                    _ctx.Error(v, "expected a string");
            } else if (key == "layer") {
                // A number is cut to an int, so 2.9 gives 2. A string is looked up by name, with a
                // negative result meaning unknown; other types fall through to the error.
                if (v.IsNumber())
                    obj._layer = static_cast<int>(v.AsNumber());
                else if (int l = Layers::NameToLayer(v.AsString()); v.IsString() && l >= 0)
                    obj._layer = l;
                else
                    _ctx.Error(v, "expected a layer number or a known layer name");
            } else if (key == "active") {
                if (v.IsBool())
                    obj._activeSelf = v.AsBool();
                else
                    _ctx.Error(v, "expected true or false");
            } else if (key == "position") {
                Vector3 p{};
                if (FieldCodec<Vector3>::Read(v, p, _ctx)) obj._transform->SetLocalPosition(p);
            } else if (key == "rotation") {
                Vector3 e{};
                // A bare number turns about z: 90 becomes (0, 0, 90).
                if (v.IsNumber())
                    obj._transform->SetLocalEulerAngles({0, 0, static_cast<float>(v.AsNumber())});
                else if (FieldCodec<Vector3>::Read(v, e, _ctx))
                    obj._transform->SetLocalEulerAngles(e);
            } else if (key == "scale") {
                // Two numbers scale x and y and set z to 1: [2, 3] gives (2, 3, 1), whatever the
                // codec leaves in z.
                Vector3 s{1, 1, 1};
                if (v.IsNumber())
                    obj._transform->SetLocalScale(Vector3(static_cast<float>(v.AsNumber())));
                else if (v.IsArray() && v.Size() == 2 && FieldCodec<Vector3>::Read(v, s, _ctx))
                    obj._transform->SetLocalScale({s.x, s.y, 1});
                else if (FieldCodec<Vector3>::Read(v, s, _ctx))
                    obj._transform->SetLocalScale(s);
            } else {
                _ctx.Error(v,
                           "unknown object member (name, tag, layer, active, position, rotation, scale, "
                           "components, children, template)");
            }
        }
        _ctx.field.clear();
        // The count is taken before this list adds anything. A nested template with a transform
        // and two components gives 3, so slots 1 and 2 can be matched. Without a template it is 1
        // and nothing matches, so two entries of one type make two components.
        if (const Json* comps = node.Find("components")) {
            // Only components that came from a nested template can be overridden by type.
            size_t inherited = node.Has("template") ? obj._components.size() : 1;
            if (!comps->IsArray())
                _ctx.Error(*comps, "\"components\" must be an array");
            else
                for (const Json& c : comps->Items()) ApplyComponent(c, obj, here, inherited);
        }
        if (const Json* kids = node.Find("children")) {
            if (!kids->IsArray()) {
                // ApplyComponent has changed `where`, so it is set again for this message.
                _ctx.where = "object '" + here + "'";
                _ctx.Error(*kids, "\"children\" must be an array");
            } else {
                for (const Json& k : kids->Items()) {
                    std::string childName = k["name"].IsString() ? k["name"].AsString() : "New Object";
                    // `depth` is passed on unchanged: children may nest deeply without using up
                    // the template limit.
                    auto child = Build(k, here + "/" + childName, depth);
                    SceneObject::Insert(std::move(child), &obj, 1 << 30);
                }
            }
        }
        _ctx.where.clear();
    }

    void ApplyComponent(const Json& c, SceneObject& obj, const std::string& here, size_t inherited) {
        _ctx.where = "object '" + here + "'";
        _ctx.field.clear();
        if (!c.IsObject() || !c["type"].IsString()) {
            _ctx.Error(c, "a component entry needs \"type\"");
            return;
        }
        const std::string& type = c["type"].AsString();
        const ClassInfo* info = ClassDB::Find(type);
        if (!info) {
            _ctx.Error(c["type"], "unknown component type \"" + type + "\"");
            return;
        }
        Component* target = nullptr;
        // An object has one transform, made with it, so a transform entry sets fields on that one
        // and doesn't add another.
        if (info->isTransform) {
            target = obj._transform;
        } else {
            // An entry for a type the (nested) object already has sets that component's fields.
            for (size_t i = 1; i < inherited && !target; ++i)
                if (obj._components[i]->Class() == info) target = obj._components[i].get();
            // The match is on the exact class: an entry for a derived type adds a component beside
            // an inherited one of its base type. If several match, the first is taken.
            if (!target) {
                if (!info->create) {
                    _ctx.Error(c["type"], "component type \"" + type + "\" cannot be created");
                    return;
                }
                // Passing `false` holds Awake back until the fields are filled, the references
                // resolved and the tree woken.
                target = obj.AttachComponent(info->create(), false);
            }
        }
        _ctx.where = "component " + type + " on '" + here + "'";
        for (auto& [key, v] : c.Members()) {
            if (key == "type") continue;
            _ctx.field = key;
            // "enabled" belongs to each component and is handled before the field lookup. A
            // component set to false still gets Awake with its object, but not OnEnable.
            if (key == "enabled") {
                if (v.IsBool())
                    target->_enabled = v.AsBool();
                else
                    _ctx.Error(v, "expected true or false");
                continue;
            }
            const ClassInfo* declaredBy = nullptr;
            const FieldInfo* f = info->FindField(key, &declaredBy);
            if (!f) {
                _ctx.Error(v, "no such field on " + type);
                continue;
            }
            // The field may be declared in a base class, whose part can lie at another address
            // than `target`, so the pointer is cast to the declaring class before the read.
            if (void* self = declaredBy->cast(target)) f->Read(self, v, _ctx);
        }
        _ctx.field.clear();
    }

    LoadContext& _ctx;
};

bool Component::IsDestroyRequestedPublic() const {
    return _destroyRequested;
}

static SceneObject* Finish(std::unique_ptr<SceneObject> tree, LoadContext& ctx, Transform* parent) {
    SceneObject* root = tree.get();
    // An empty path or "." means the root itself; other paths start below it, without its name.
    ctx.RunDeferred(
        [root](const std::string& p) { return p.empty() || p == "." ? root : root->FindPath(p); });
    LogErrors(ctx.errors);
    // Adopt may run Awake, which can destroy the new object. The Ref notices that, and the caller
    // gets null, not a dangling pointer.
    Ref<SceneObject> ref(root);
    TemplateBuilder::Adopt(std::move(tree), parent);
    return ref.Get() && !ref->IsDestroyRequested() ? ref.Get() : nullptr;
}

// Mistakes in the document don't make this fail: they are logged and the tree is still created,
// placeholders included.
SceneObject* Instantiate(const Template& t, Transform* parent) {
    LoadContext ctx;
    ctx.file = t.File();
    TemplateBuilder b(ctx);
    return Finish(b.Build(t.Root(), ""), ctx, parent);
}

SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    LoadContext ctx;
    ctx.file = t.File();
    TemplateBuilder b(ctx);
    auto tree = b.Build(t.Root(), "");
    // Placed in world space before it wakes, so its Awake already sees where it is.
    Transform* tr = tree->GetTransform();
    SceneObject* root = tree.get();
    ctx.RunDeferred(
        [root](const std::string& p) { return p.empty() || p == "." ? root : root->FindPath(p); });
    LogErrors(ctx.errors);
    Ref<SceneObject> ref(root);
    // The parent must be linked before SetPosition and SetRotation, since world values depend on
    // it. These replace the root's position and rotation from the document; its scale stays.
    TemplateBuilder::InsertDormant(std::move(tree), parent);
    tr->SetPosition(position);
    tr->SetRotation(rotation);
    TemplateBuilder::Wake(root);
    return ref.Get() && !ref->IsDestroyRequested() ? ref.Get() : nullptr;
}

SceneObject* Instantiate(SceneObject* original, Transform* parent) {
    if (!original) return nullptr;
    RemapTable table;
    auto tree = TemplateBuilder::Clone(*original, table);
    // Done before Adopt, so the copy's Awake sees its own parts, not the original's.
    TemplateBuilder::Remap(*tree, table);
    Ref<SceneObject> ref(tree.get());
    TemplateBuilder::Adopt(std::move(tree), parent);
    return ref.Get() && !ref->IsDestroyRequested() ? ref.Get() : nullptr;
}

// Returns detached roots, or none if "objects" is missing. Loading and validation share it, so
// both report the same mistakes.
static std::vector<std::unique_ptr<SceneObject>> BuildScene(const Json& doc, LoadContext& ctx) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    const Json& objects = doc["objects"];
    if (!objects.IsArray()) {
        ctx.Error(doc, "a scene document needs \"objects\": [ ... ]");
        return roots;
    }
    // Unknown members are reported, but the objects are still built.
    for (auto& [key, v] : doc.Members())
        if (key != "name" && key != "objects" && key != "index")
            ctx.Error(v, "unknown scene member \"" + key + "\"");
    TemplateBuilder b(ctx);
    for (const Json& node : objects.Items()) {
        std::string name = node["name"].IsString() ? node["name"].AsString() : "New Object";
        roots.push_back(b.Build(node, name));
    }
    // Scene paths begin with a root's name: "Canvas/Panel/Play" selects the root "Canvas", then
    // follows "Panel/Play" below it. Running after the loop lets a root refer to a later one. If
    // two roots share a name, the first is used.
    ctx.RunDeferred([&roots](const std::string& p) -> SceneObject* {
        std::string first = p.substr(0, p.find('/'));
        for (auto& r : roots)
            if (r->Name() == first)
                return p.size() == first.size() ? r.get() : r->FindPath(p.substr(first.size() + 1));
        return nullptr;
    });
    return roots;
}

// False means the file couldn't be read or parsed. Mistakes inside a parsed document are logged,
// and the scene still loads.
bool LoadSceneDocument(const std::string& path) {
    std::string error;
    Json doc = Json::ParseFile(ResolvePath(path), &error);
    if (!error.empty()) {
        LogSink::Error("scene " + path + ": " + error);
        return false;
    }
    LoadContext ctx;
    ctx.file = path;
    auto roots = BuildScene(doc, ctx);
    LogErrors(ctx.errors);
    std::vector<SceneObject*> placed;
    // All roots are placed before any wakes, so the first Awake can already find the last root.
    for (auto& r : roots) placed.push_back(TemplateBuilder::InsertDormant(std::move(r), nullptr));
    // Marked in a separate pass because an Awake may switch on an object under a later root, which
    // must be built by then for its callbacks to run.
    for (SceneObject* r : placed) TemplateBuilder::MarkBuilt(r);
    // An Awake may destroy roots still waiting for their turn; the Refs let the loop skip them.
    std::vector<Ref<SceneObject>> refs(placed.begin(), placed.end());
    for (auto& r : refs)
        if (r) TemplateBuilder::Activate(r.Get());
    return true;
}

// An empty result means no mistakes were found. The tree is built to collect errors and then
// freed, without being inserted or woken. Having "objects" is what marks a document as a scene.
std::vector<std::string> ValidateDocument(const std::string& path) {
    std::string error;
    Json doc = Json::ParseFile(ResolvePath(path), &error);
    if (!error.empty()) return {path + ":" + error};
    LoadContext ctx;
    ctx.file = path;
    if (doc.Has("objects")) {
        // The index may be left out. 0 and 100000 pass; -1 and 100001 are out of range, and 2.5
        // fails because its floor is 2.
        if (const Json* index = doc.Find("index");
            index && (!index->IsNumber() || index->AsNumber() != std::floor(index->AsNumber()) ||
                      index->AsNumber() < 0 || index->AsNumber() > 100000)) {
            ctx.field = "index";
            ctx.Error(*index, "a scene index is a whole number from 0 to 100000, not " + index->Dump());
            ctx.field.clear();
        }
        auto roots = BuildScene(doc, ctx);
    } else {
        TemplateBuilder b(ctx);
        auto tree = b.Build(doc, "");
        SceneObject* root = tree.get();
        ctx.RunDeferred(
            [root](const std::string& p) { return p.empty() || p == "." ? root : root->FindPath(p); });
    }
    return ctx.errors;
}

// Works on the parsed document in memory, so changes to the file since it was loaded aren't seen.
std::vector<std::string> Template::Validate() const {
    LoadContext ctx;
    ctx.file = _file;
    TemplateBuilder b(ctx);
    auto tree = b.Build(_root, "");
    SceneObject* root = tree.get();
    ctx.RunDeferred(
        [root](const std::string& p) { return p.empty() || p == "." ? root : root->FindPath(p); });
    return ctx.errors;
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
    // An explicit null clears the reference and counts as success.
    if (j.IsNull()) return out = {}, true;
    if (!j.IsString()) return ctx.Error(j, "expected the path of a template document"), false;
    out.address = j.AsString();
    // Load parses the document without building it, so a template whose field names itself doesn't
    // recurse. Fields with the same path share one cached Template.
    out.templ = Template::Load(out.address);
    if (!out.templ) return ctx.Error(j, "missing template \"" + out.address + "\""), false;
    return true;
}
