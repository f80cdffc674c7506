/*
 * Plays the home layer's exit as two routines started together, one scaling the phone and one
 * fading the layer. Start has to run before PerformAnim, because it splits zoomTime into a wait
 * and a fade and collects the objects to fade. Fade tells HomeSelectionToggleController when the
 * selection screen may take over, and the end of the zoom hides the home layer.
 */
#include "shell/home/HomeScreenAnimController.h"

#include <algorithm>

#include "framework/GameConstants.h"
#include "platform/anim/RenderTweens.h"
#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/selection/SelectionScreenHandler.h"

void HomeScreenAnimController::Reflect(ClassBuilder<HomeScreenAnimController>& t) {
    t.Field("zoomTransform", &HomeScreenAnimController::zoomTransform)
        .Field("mainParent", &HomeScreenAnimController::mainParent)
        .Field("zoomTime", &HomeScreenAnimController::zoomTime)
        .Field("endZoomVal", &HomeScreenAnimController::endZoomVal)
        .Field("fadeOutStartPercentage", &HomeScreenAnimController::fadeOutStartPercentage)
        .Field("endFadeVal", &HomeScreenAnimController::endFadeVal)
        .Field("sceneryFadeTime", &HomeScreenAnimController::sceneryFadeTime)
        .Method("PerformAnim", &HomeScreenAnimController::PerformAnim);
}

void HomeScreenAnimController::Start() {
    // With a zoomTime of 1 and a percentage of 0.7, the fade waits 0.7 seconds and lasts 0.3, so
    // it ends at about the same time as the zoom.
    fadeOutStartDelay = zoomTime * fadeOutStartPercentage;
    fadeTime = zoomTime - fadeOutStartDelay;
    // Collected once, so a sprite or canvas group added under mainParent later does not take part
    // in the fade. Fade gathers the graphics for the scenery only when it needs them.
    allSr.clear();
    allCanvasGroup.clear();
    if (Transform* root = mainParent.Get()) {
        for (SpriteRenderer* sr : root->Owner()->GetComponentsInChildren<SpriteRenderer>())
            allSr.emplace_back(sr);
        for (CanvasGroup* cg : root->Owner()->GetComponentsInChildren<CanvasGroup>())
            allCanvasGroup.emplace_back(cg);
    }
}

void HomeScreenAnimController::OnEnable() {
    ShellServices::HideBannerAd();
}

void HomeScreenAnimController::OnDisable() {
    ShellServices::ShowBannerAd();
}

void HomeScreenAnimController::PerformAnim() {
    StartRoutine(Zoom());
    StartRoutine(Fade());
}

Routine HomeScreenAnimController::Zoom() {
    co_await Wait::NextFrame{};
    if (Transform* t = zoomTransform.Get())
        Tween::Scale(t, endZoomVal, zoomTime).OnComplete([] {
            if (HomeSelectionToggleController* c = HomeSelectionToggleController::instance())
                c->SetHomeScreen(false);
            // With this cleared, the next OpenScreen goes straight to the selection screen.
            GameConstants::isShowHomeScreen = false;
        });
}

Routine HomeScreenAnimController::Fade() {
    // Clamped so that the first wait cannot be negative. With a start delay of 0.7, a value of 0.4
    // waits 0.3 and then fades for 0.4, while 2 becomes 0.7 and fades from the beginning. The main
    // fade starts at 0.7 in both cases.
    const float scenery = std::clamp(sceneryFadeTime, 0.f, fadeOutStartDelay);
    if (scenery > 0) {
        co_await Wait::Seconds{fadeOutStartDelay - scenery};
        Transform* root = mainParent.Get();
        // Only the graphic on this very transform is spared; graphics on its children fade with
        // the scenery.
        Transform* phone = zoomTransform.Get();
        if (root)
            for (Graphic* g : root->Owner()->GetComponentsInChildren<Graphic>())
                if (!phone || g->GetTransform() != phone) Tween::Fade(g, 0, scenery);
        co_await Wait::Seconds{scenery};
    } else {
        co_await Wait::Seconds{fadeOutStartDelay};
    }
    for (auto& sr : allSr)
        if (sr) Tween::Fade(sr.Get(), endFadeVal, fadeTime);
    for (auto& cg : allCanvasGroup)
        if (cg) Tween::Fade(cg.Get(), endFadeVal, fadeTime);
    // Releases the first wait in HandOver. The fade tweens have only just started at this point.
    if (HomeSelectionToggleController* c = HomeSelectionToggleController::instance())
        c->SetInitSelectionScreen(true);
    // OpenScreen makes the same two calls when the scene opens on the selection screen, so calls
    // are enabled on either route.
    ShellServices::ResetIncomingCallTimer();
    ShellServices::SetDoReceiveCall(true);
    SelectionScreenHandler::BottomPanelVisibility(true);
    // This route selects option 0, whereas opening directly on the selection screen selects option
    // 1.
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) s->SelectOptionInBottomPanel(0);
}
