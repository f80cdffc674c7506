#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class CanvasGroup;
class SpriteRenderer;

// The home screen's exit: the phone zooms towards the child while everything on the home layer
// fades, uncovering the selection screen underneath. While the home screen shows, the banner ad
// stays hidden.
class HomeScreenAnimController : public Component {
public:
    Ref<Transform> zoomTransform;
    Ref<Transform> mainParent;
    float zoomTime = 1;
    float endZoomVal = 2;
    float fadeOutStartPercentage = 0.7f;
    float fadeOutStartDelay = 0;
    float fadeTime = 0;
    float endFadeVal = 0;
    // Seconds, ending where the fade starts, in which every picture under mainParent except the
    // zoomed phone's own body fades out first. Then only the phone is left to fade over the
    // selection screen, which it matches, instead of the sky, sun and play button showing
    // through each other. 0: everything fades together.
    float sceneryFadeTime = 0;
    std::vector<Ref<SpriteRenderer>> allSr;
    std::vector<Ref<CanvasGroup>> allCanvasGroup;

    void PerformAnim();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<HomeScreenAnimController>& t);

private:
    Routine Zoom();
    Routine Fade();
};
