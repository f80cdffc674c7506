#include "minigames/spinner/CarouselOrbit.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void OrbitAndFaceCamera(Transform* t, float degrees) {
    if (!t) return;
    // In the parent's own space: the game screen scales the activity into the phone unevenly
    // (its depth keeps world units), so a turn done in world space would leave the ring.
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
    t->SetLocalPosition(turn * t->LocalPosition());
    Camera* cam = Camera::Main();
    if (!cam) {
        t->SetLocalRotation(turn * t->LocalRotation());
        return;
    }
    const Vector3 toCamera = cam->GetTransform()->Position() - t->Position();
    if (glm::length(toCamera) < 1e-5f) return;
    t->SetRotation(glm::quatLookAtLH(glm::normalize(toCamera), Vector3(0, 1, 0)));
}
