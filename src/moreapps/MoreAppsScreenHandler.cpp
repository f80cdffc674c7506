/*
 * Sizes and places the play button once, at Start, from the canvas and list rectangles, and
 * handles the way home. LayOut is pure arithmetic, apart from the scene objects, so it can be
 * checked with plain numbers.
 */
#include "moreapps/MoreAppsScreenHandler.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"

void MoreAppsScreenHandler::Reflect(ClassBuilder<MoreAppsScreenHandler>& t) {
    t.Field("canvas", &MoreAppsScreenHandler::canvas)
        .Field("moreAppsPanel", &MoreAppsScreenHandler::moreAppsPanel)
        .Field("playButton", &MoreAppsScreenHandler::playButton)
        .Method("GoToHomeScreen", &MoreAppsScreenHandler::GoToHomeScreen);
}

MoreAppsScreenHandler::PlayButtonLayout MoreAppsScreenHandler::LayOut(float W, float H, float x, float w) {
    // With W 1000, x 50 and w 350, 600 is free. A canvas 400 high gives a side of 200, half the
    // height; one 800 high gives 400, two thirds of the free width.
    const float free = W - x - w;
    // A list wider than the canvas leaves no room: the button shrinks to nothing, never negative.
    const float side = std::max(0.f, H < free ? H / 2 : 2 * free / 3);
    // The middle of the free strip, measured from the canvas centre: 200 in the example above.
    return {{side, side}, {(W - free) / 2, 0}};
}

void MoreAppsScreenHandler::Start() {
    RectTransform* c = canvas.Get();
    RectTransform* list = moreAppsPanel.Get();
    RectTransform* play = playButton.Get();
    if (!c || !list || !play) return;
    const Rect canvasRect = c->GetRect();
    PlayButtonLayout l =
        LayOut(canvasRect.width, canvasRect.height, list->AnchoredPosition().x, list->GetRect().width);
    play->SetSizeDelta(l.size);
    play->SetAnchoredPosition(l.anchoredPosition);
}

void MoreAppsScreenHandler::GoToHomeScreen() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
    ShellServices::SwitchScene(GameScenes::HomeScene);
}
