#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// A ring of things turning like the carousel, without a game: for decorations.
class SprialRotate : public Component {
public:
    std::vector<Ref<SceneObject>> sceneObjects;
    float rotationSpeed = 45;

    void Update() override;

    static void Reflect(ClassBuilder<SprialRotate>& t);
};
