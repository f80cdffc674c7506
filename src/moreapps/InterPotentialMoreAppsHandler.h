#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// A single promoted-app button with a configured link; it hides itself unless it is meant for
// this store. Its link, like every link out, opens only behind the parental gate.
class InterPotentialMoreAppsHandler : public Component {
public:
    std::string appName;
    bool isGPMoreApp = false;
    std::string gpLink;

    void OnClick();
    void OnClickInterPotentialMoreApp(std::string link);

    void Start() override;
    static void Reflect(ClassBuilder<InterPotentialMoreAppsHandler>& t);
};
