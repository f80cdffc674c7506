#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Marks the background object of a figure template, for the driver's background toggle.
class Background : public Component {
public:
    Ref<SceneObject> BackgroundObject;
    static void Reflect(ClassBuilder<Background>& t);
};
