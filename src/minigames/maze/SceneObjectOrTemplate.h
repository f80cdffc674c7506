#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class SceneObject;
class Transform;

// A configured object that is either already in the document ({ "ref": "Path" }) or a template
// to make a copy of ({ "template": "templates/x.json" }, or just the path of a .json document).
struct SceneObjectOrTemplate {
    Ref<SceneObject> object;
    TemplateRef templ;

    bool IsTemplate() const { return static_cast<bool>(templ); }
    bool IsSet() const { return object || templ; }
    // The object itself, or a new copy of the template under `parent`; null when neither is there.
    SceneObject* Resolve(Transform* parent) const;
};

template <>
struct FieldCodec<SceneObjectOrTemplate> {
    static bool Read(const Json& j, SceneObjectOrTemplate& out, LoadContext& ctx);
    static void Remap(SceneObjectOrTemplate& v, const RemapTable& t) {
        FieldCodec<Ref<SceneObject>>::Remap(v.object, t);
    }
};
