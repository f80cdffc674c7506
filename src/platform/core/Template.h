#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

class SceneObject;
class Transform;

// A stored object tree (a JSON document under content/) that can be instantiated any number of
// times. References inside it are by path from its root and point into each new instance.
//
//   { "name": "Star", "tag": "Player", "layer": 0, "active": true,
//     "position": [0, 1, 0], "rotation": 30, "scale": [1, 1],
//     "components": [ { "type": "SpriteRenderer", "color": "#FFD23F" } ],
//     "children": [ { "template": "templates/Sparkle.json", "name": "Sparkle" } ] }
class Template {
public:
    // Cached by path; null (after a log line naming the file and the reason) when unreadable.
    static std::shared_ptr<const Template> Load(const std::string& path);
    static std::shared_ptr<const Template> FromText(const std::string& text, const std::string& name);
    static void ClearCache();
    // Drops cached templates that nobody else holds.
    static void ReleaseUnused();

    const std::string& File() const { return _file; }
    const Json& Root() const { return _root; }

    // Builds the tree without running anything and returns every error (file, line, field).
    std::vector<std::string> Validate() const;

    std::string _file;
    Json _root;
};

// Builds the whole tree, parents it, then runs the creation steps. Content errors are logged
// and the parts that could be built are kept. Null when the template itself is missing or the
// new root destroyed itself in its creation step.
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Copies a live object and its tree; references inside the copied tree point into the copy.
SceneObject* Instantiate(SceneObject* original, Transform* parent = nullptr);
template <class T>
T* InstantiateComponent(T* original, Transform* parent = nullptr);

// Builds a scene document ({ "name": ..., "objects": [ ... ] }) into the active scene.
bool LoadSceneDocument(const std::string& path);
// The checks a build runs over every scene and template document.
std::vector<std::string> ValidateDocument(const std::string& path);

struct TemplateRef {
    std::string address;
    std::shared_ptr<const Template> templ;
    const Template* Get() const { return templ.get(); }
    explicit operator bool() const { return templ != nullptr; }
};

// A template field names a template document by its path under content/.
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& out, LoadContext& ctx);
};

#include "platform/core/SceneObject.h"

template <class T>
T* InstantiateComponent(T* original, Transform* parent) {
    if (!original) return nullptr;
    SceneObject* source = original->Owner();
    int index = 0;
    for (auto& c : source->Components()) {
        if (c.get() == original) break;
        ++index;
    }
    SceneObject* copy = Instantiate(source, parent);
    if (!copy || index >= static_cast<int>(copy->Components().size())) return nullptr;
    return dynamic_cast<T*>(copy->Components()[static_cast<size_t>(index)].get());
}
