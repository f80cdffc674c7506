/*
 * Turns each listed object that still exists a little every frame. The step follows the frame time
 * and has its sign reversed: speed 45 over 0.02 seconds passes -0.9.
 */
#include "minigames/spinner/SprialRotate.h"

#include "minigames/spinner/CarouselOrbit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void SprialRotate::Reflect(ClassBuilder<SprialRotate>& t) {
    t.Field("sceneObjects", &SprialRotate::sceneObjects)
        .Field("rotationSpeed", &SprialRotate::rotationSpeed)
        .Range(-720, 720);
}

void SprialRotate::Update() {
    for (auto& o : sceneObjects)
        if (o) OrbitAndFaceCamera(o->GetTransform(), -rotationSpeed * Time::DeltaTime());
}
