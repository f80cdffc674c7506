#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// The more-apps scene's only behaviour until its screen is built: the way back to the home scene.
class MoreAppsPlaceholder : public Component {
public:
    void GoToHomeScreen();

    static void Reflect(ClassBuilder<MoreAppsPlaceholder>& t);
};
