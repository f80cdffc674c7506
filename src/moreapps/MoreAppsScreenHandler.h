#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

// The more-apps screen: the play button sits in the room the list leaves beside it, and the home
// button leads back to the home scene.
class MoreAppsScreenHandler : public Component {
public:
    Ref<RectTransform> canvas;
    Ref<RectTransform> moreAppsPanel;
    Ref<RectTransform> playButton;

    struct PlayButtonLayout {
        Vector2 size;
        Vector2 anchoredPosition;
    };
    // W x H the canvas, x and w the list panel's anchored x and width; the room left is W - x - w.
    static PlayButtonLayout LayOut(float W, float H, float x, float w);

    void GoToHomeScreen();
    void Start() override;
    static void Reflect(ClassBuilder<MoreAppsScreenHandler>& t);
};
