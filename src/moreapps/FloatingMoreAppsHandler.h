#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class RectTransform;

// A small panel of more-apps icons that shows only a complete, cached catalogue; its taps send
// no analytics event.
class FloatingMoreAppsHandler : public Component {
public:
    Ref<SceneObject> moreAppPanel;
    TemplateRef moreAppTemplate;
    Ref<RectTransform> contentTransform;

    void Start() override;
    static void Reflect(ClassBuilder<FloatingMoreAppsHandler>& t);
};
