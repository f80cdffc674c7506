/*
 * Slides panels in and out over one shared background and keeps track of which are up.
 * SetVisibility does the main work: it ignores requests already met, finishes running animations,
 * updates _shown, then builds a sequence that moves the panel and fades the background. _running
 * holds the sequences with their direction, and _shown is the stack that decides which panel the
 * background belongs behind. Touches are claimed when an animation starts and released when its
 * sequence completes.
 */
#include "framework/CommonCanvasHandler.h"

#include <algorithm>
#include <cmath>

#include "framework/PluginManager.h"
#include "framework/TouchBlockHandler.h"
#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

void CommonCanvasHandler::Reflect(ClassBuilder<CommonCanvasHandler>& t) {
    t.Field("commonCanvas", &CommonCanvasHandler::commonCanvas)
        .Field("trasitionCanvas", &CommonCanvasHandler::trasitionCanvas)
        .Field("backgroundPanel", &CommonCanvasHandler::backgroundPanel);
}

namespace {
// Null without a PluginManager; callers then animate without blocking touches.
TouchBlockHandler* Blocker() {
    PluginManager* pm = PluginManager::Instance();
    return pm ? pm->_touchBlockHandler.Get() : nullptr;
}
}  // namespace

void CommonCanvasHandler::Awake() {
    _instance = this;
}

void CommonCanvasHandler::OnDestroy() {
    // Clears the instance only if it is still this one, so a handler that woke later is not wiped
    // by the old one's end.
    if (_instance.Get() == this) _instance = nullptr;
}

void CommonCanvasHandler::Start() {
    if (backgroundPanel) backgroundPanel->SetActive(false);
    SceneManager::sceneLoaded.AddListener(this, [this](Scene* s) { OnSceneLoaded(s); });
}

void CommonCanvasHandler::OnSceneLoaded(Scene*) {
    Camera* main = Camera::Main();
    // The main camera may change with the scene, so both canvases are pointed at the current one
    // after each load.
    if (commonCanvas) commonCanvas->worldCamera = main;
    if (trasitionCanvas) trasitionCanvas->worldCamera = main;
}

void CommonCanvasHandler::InitPanel(SceneObject* targetPanel) {
    if (!targetPanel) return;
    // The enum value is the array index: entry 0 is the shown state and entry 1 the hidden one, an
    // order SetVisibility relies on too.
    const VisibilityState& hide = _visibilityStates[static_cast<int>(PanelVisibility::Hide)];
    if (auto* image = targetPanel->GetComponent<UIImage>()) image->color = hide.PanelColor;
    if (auto* rect = dynamic_cast<RectTransform*>(targetPanel->GetTransform()))
        rect->SetAnchoredPosition({hide.EndPos.x, hide.EndPos.y});
}

bool CommonCanvasHandler::IsAnimating() const {
    return std::any_of(_running.begin(), _running.end(),
                       [](const Running& r) { return r.sequence.IsActive(); });
}

bool CommonCanvasHandler::GoingTo(SceneObject* panel, PanelVisibility v) const {
    // Finished sequences stay in _running until the next CompleteAnimations, hence the IsActive
    // test.
    return std::any_of(_running.begin(), _running.end(), [panel, v](const Running& r) {
        return r.sequence.IsActive() && r.panel.Get() == panel && r.towards == v;
    });
}

void CommonCanvasHandler::CompleteAnimations() {
    // Completing runs callbacks that may start nothing new here, but iterate over a copy anyway.
    auto running = _running;
    // Emptied before completing, so callbacks that ask about animations see none running.
    _running.clear();
    for (Running& r : running) r.sequence.Complete();
}

bool CommonCanvasHandler::IsShown(SceneObject* panel) const {
    return std::any_of(_shown.begin(), _shown.end(),
                       [panel](const Ref<SceneObject>& r) { return r.Get() == panel; });
}

SceneObject* CommonCanvasHandler::TopShownPanel() const {
    // Searched from the back, where the latest shown panel is; destroyed or inactive panels are
    // passed over.
    for (auto it = _shown.rbegin(); it != _shown.rend(); ++it)
        if (*it && (*it)->ActiveSelf()) return it->Get();
    return nullptr;
}

void CommonCanvasHandler::PutBackgroundBelow(SceneObject* panel) {
    if (!backgroundPanel || !panel || backgroundPanel->Parent() != panel->Parent()) return;
    int target = panel->SiblingIndex();
    // Taking the background out from below the panel moves the panel down one place. Background at
    // 1 and panel at 4: the target becomes 3, and the panel ends at 4, just above. With the
    // background at 5 and the panel at 2, the target stays 2 and the panel moves to 3.
    if (backgroundPanel->SiblingIndex() < target) --target;
    backgroundPanel->MoveToSiblingIndex(target);
}

void CommonCanvasHandler::SetVisibility(PanelVisibility panelVisibility, SceneObject* targetPanel) {
    if (!targetPanel) return;
    auto* rect = dynamic_cast<RectTransform*>(targetPanel->GetTransform());
    if (!rect) {
        LogSink::Error("CommonCanvasHandler: panel '" + targetPanel->Name() + "' is not a UI rectangle");
        return;
    }
    bool show = panelVisibility == PanelVisibility::Show;
    const VisibilityState& s = _visibilityStates[static_cast<int>(panelVisibility)];
    const VisibilityState& other = _visibilityStates[show ? 1 : 0];
    if (GoingTo(targetPanel, panelVisibility)) return;
    // Anchored units on both sides: the panel's world height depends on the canvas scale. A panel
    // on its way elsewhere is not "there" yet, whatever its position says mid-slide.
    bool moving = std::any_of(_running.begin(), _running.end(), [targetPanel](const Running& r) {
        return r.sequence.IsActive() && r.panel.Get() == targetPanel;
    });
    // At rest, a shown panel is at y = 0 and a hidden one at -1500, so hiding a panel fresh from
    // InitPanel ends here.
    if (!moving && std::fabs(rect->AnchoredPosition().y - s.EndPos.y) <= 0.1f) return;
    // Must run before the set-up below: completing an earlier slide-out may switch the background
    // off, and completing this panel's own slide releases its touch claim.
    CompleteAnimations();

    // Also drops references to destroyed panels. Removing the target first means a panel shown
    // again goes to the top of the stack, and that the search for the panel underneath cannot find
    // the target itself.
    std::erase_if(_shown, [targetPanel](const Ref<SceneObject>& r) { return !r || r.Get() == targetPanel; });
    SceneObject* under = TopShownPanel();  // a panel that stays shown below this one
    if (show) _shown.push_back(targetPanel);

    if (TouchBlockHandler* b = Blocker()) b->Claim(rect, TouchClaimKind::Panel);
    targetPanel->SetActive(true);
    UIImage* background = backgroundPanel ? backgroundPanel->GetComponent<UIImage>() : nullptr;
    if (backgroundPanel) backgroundPanel->SetActive(true);
    if (show) PutBackgroundBelow(targetPanel);
    // With a panel underneath, both ends of the fade are the shown colour, so the dimming holds
    // steady. Alone, the alpha goes from 0 to 0.75 on showing and from 0.75 to 0 on hiding.
    Color from = under ? _visibilityStates[0].PanelColor : other.PanelColor;
    Color to = under ? _visibilityStates[0].PanelColor : s.PanelColor;
    if (background) background->color = from;
    // A panel resting below the screen at -1500 is first put at 1500, so it enters from above; a
    // hiding one starts at 0.
    rect->SetAnchoredPosition({s.StartPos.x, s.StartPos.y});

    TweenSequence seq = Tween::Sequence();
    seq.Append(Tween::AnchorMove(rect, {s.EndPos.x, s.EndPos.y}, AnimDuration)
                   .SetEase(show ? Ease::OutBack : Ease::InBack));
    if (background) seq.Join(Tween::FadeColor(background, to, AnimDuration));
    Ref<SceneObject> panel = targetPanel, bg = backgroundPanel;
    Ref<SceneObject> stays = under;
    // The panel is switched off after its slide, or it would vanish at once. The background goes
    // behind the panel that stays, or off if there is none.
    if (!show)
        seq.AppendCallback([panel, bg, stays, this] {
            if (stays)
                PutBackgroundBelow(stays.Get());
            else if (bg)
                bg->SetActive(false);
            if (panel) panel->SetActive(false);
        });
    // Held as a Ref because the panel may be destroyed during the half second of the slide; the
    // callback then skips the release.
    Ref<RectTransform> claim = rect;
    seq.OnComplete([claim] {
        if (TouchBlockHandler* b = Blocker(); b && claim) b->Release(claim.Get());
    });
    seq.SetTarget(Owner());
    // Recorded last, so that GoingTo and the moving test can recognise this slide on later calls.
    _running.push_back({seq, panel, panelVisibility});
}
