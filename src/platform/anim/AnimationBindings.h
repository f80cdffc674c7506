#pragma once
#include <functional>
#include <string>
#include <vector>

class Object;
class SceneObject;

// What a keyframe curve can drive: a property of a component type (or of the object itself),
// with a setter. The engine registers the transform and active-flag properties here; render and
// UI types add theirs from their own files, so clips can name them as soon as they exist.
//
// In a clip a property is written "Type.name" ("SpriteRenderer.color", "CanvasGroup.alpha"),
// or just "name" for the transform and the object ("localPosition", "localScale.x",
// "rotation", "active").
enum class AnimValueKind { Float, Vector3, Color, Bool, String };

struct AnimationProperty {
    std::string type;  // ClassDB name of the component, "Transform", or "SceneObject"
    std::string name;
    AnimValueKind kind = AnimValueKind::Float;
    // Numbers for Float (1), Vector3 (3; a NaN leaves that axis as it is), Color (4), Bool (1,
    // non-zero is true). `target` is the component (or object) the clip's path led to.
    std::function<void(Object* target, const float* values)> setNumbers;
    std::function<void(Object* target, const std::string& value)> setString;  // String
};

class AnimationBindings {
public:
    static void Register(AnimationProperty property);
    static const AnimationProperty* Find(const std::string& type, const std::string& name);
    // The property a clip names, or null.
    static const AnimationProperty* Parse(const std::string& written);
    // The component (or object) on `object` that `property` drives, or null.
    static Object* ResolveTarget(SceneObject* object, const AnimationProperty& property);
    static std::vector<std::string> Names();
};

// What clips may animate, registered once at start-up: transforms and the active flag, world
// renderers' colours and sprites, UI graphics, canvas groups and rectangles.
void RegisterBuiltinAnimationProperties();
void RegisterRenderAnimationProperties();
void RegisterUIAnimationProperties();

int ComponentCount(AnimValueKind kind);
