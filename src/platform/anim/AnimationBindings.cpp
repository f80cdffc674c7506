/*
 * Maps a component type and property name to the setter that a keyframe curve drives. Register
 * fills the table, Parse looks a written name up in it, and ResolveTarget finds the object to hand
 * to the setter. The setters here cast that object without checking it, so it must come from
 * ResolveTarget for the same property. Properties have to be registered before a clip naming them
 * is read.
 */
#include "platform/anim/AnimationBindings.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {
std::map<std::pair<std::string, std::string>, std::unique_ptr<AnimationProperty>>& Registry() {
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<AnimationProperty>> r;
    return r;
}

// A NaN keeps the current axis: (1, 2, 3) merged with {5, 6, NaN} gives (5, 6, 3).
Vector3 Merge(Vector3 current, const float* v) {
    return {std::isnan(v[0]) ? current.x : v[0], std::isnan(v[1]) ? current.y : v[1],
            std::isnan(v[2]) ? current.z : v[2]};
}

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

// A vector property of the transform and its three single axes.
void RegisterVector(const char* name, Getter get, Setter set) {
    AnimationBindings::Register(
        {"Transform", name, AnimValueKind::Vector3, [get, set](Object* o, const float* v) {
             auto* t = static_cast<Transform*>(o);
             (t->*set)(Merge((t->*get)(), v));
         }});
    const char* axes[] = {".x", ".y", ".z"};
    for (int axis = 0; axis < 3; ++axis)
        AnimationBindings::Register({"Transform", std::string(name) + axes[axis], AnimValueKind::Float,
                                     [get, set, axis](Object* o, const float* v) {
                                         auto* t = static_cast<Transform*>(o);
                                         // The setter takes a whole vector, so the other two axes
                                         // are read first and written back unchanged.
                                         Vector3 p = (t->*get)();
                                         p[axis] = v[0];
                                         (t->*set)(p);
                                     }});
}

}  // namespace

int ComponentCount(AnimValueKind kind) {
    switch (kind) {
        case AnimValueKind::Vector3:
            return 3;
        case AnimValueKind::Color:
            return 4;
        case AnimValueKind::String:
            // String keys are kept apart from the number array.
            return 0;
        default:
            return 1;
    }
}

void AnimationBindings::Register(AnimationProperty p) {
    // The key is copied out first because p is moved from on the next line.
    auto key = std::make_pair(p.type, p.name);
    // Registering a pair again frees the earlier property, and pointers that Find gave out for it
    // become invalid.
    Registry()[key] = std::make_unique<AnimationProperty>(std::move(p));
}

const AnimationProperty* AnimationBindings::Find(const std::string& type, const std::string& name) {
    auto it = Registry().find({type, name});
    return it == Registry().end() ? nullptr : it->second.get();
}

const AnimationProperty* AnimationBindings::Parse(const std::string& written) {
    // "SpriteRenderer.color" splits into type and name. "localScale.x" also splits, finds no type
    // "localScale", and is then looked up whole under Transform; "active" gets as far as
    // SceneObject.
    if (auto dot = written.find('.'); dot != std::string::npos)
        if (auto* p = Find(written.substr(0, dot), written.substr(dot + 1))) return p;
    if (auto* p = Find("Transform", written)) return p;
    return Find("SceneObject", written);
}

Object* AnimationBindings::ResolveTarget(SceneObject* object, const AnimationProperty& p) {
    if (!object) return nullptr;
    if (p.type == "SceneObject") return object;
    if (p.type == "Transform") return object->GetTransform();
    return object->FindComponentByType(p.type);
}

std::vector<std::string> AnimationBindings::Names() {
    std::vector<std::string> out;
    // Sorted by type, then name, and written in the form Parse accepts.
    for (auto& [key, p] : Registry())
        out.push_back(key.first == "Transform" || key.first == "SceneObject" ? key.second
                                                                             : key.first + "." + key.second);
    return out;
}

void RegisterBuiltinAnimationProperties() {
    RegisterVector("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    RegisterVector("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    RegisterVector("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
    // 2D content turns about z; "rotation" says so shortly.
    AnimationProperty rotation = *AnimationBindings::Find("Transform", "localEulerAngles.z");
    // A renamed copy, so both names share one kind and one setter.
    rotation.name = "rotation";
    AnimationBindings::Register(std::move(rotation));
    AnimationBindings::Register({"SceneObject", "active", AnimValueKind::Bool, [](Object* o, const float* v) {
                                     static_cast<SceneObject*>(o)->SetActive(v[0] != 0);
                                 }});
}
