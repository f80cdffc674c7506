/*
 * Gives a tracked face its look and manages the decorations under it. The look is stored in the
 * `UIImage` on the same object, so without that image setting does nothing and reading gives null.
 */
#include "phone/camera/ARFace.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIImage.h"

void ARFace::SetMaterial(const std::shared_ptr<Sprite>& material) {
    if (UIImage* image = GetComponent<UIImage>()) {
        image->sprite = material;
        // No material: the face quad shows nothing rather than a white rectangle.
        image->color.a = material ? 1.f : 0.f;
    }
}

std::shared_ptr<Sprite> ARFace::Material() const {
    UIImage* image = GetComponent<UIImage>();
    return image ? image->sprite : nullptr;
}

int ARFace::LiveChildCount() const {
    int n = 0;
    for (const auto& c : Owner()->Children())
        if (!c->IsDestroyRequested()) ++n;
    return n;
}

void ARFace::DestroyAllChildren() {
    // Copies the pointers first, so the child list isn't being walked while its members are
    // destroyed.
    std::vector<SceneObject*> snapshot;
    for (const auto& c : Owner()->Children()) snapshot.push_back(c.get());
    for (SceneObject* c : snapshot) Destroy(c);
}

void ARFace::Reflect(ClassBuilder<ARFace>& t) {
    t.Field("tracking", &ARFace::tracking);
}
