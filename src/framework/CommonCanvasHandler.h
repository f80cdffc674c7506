#pragma once
#include <array>
#include <vector>

#include "framework/PanelVisibility.h"
#include "platform/anim/TweenHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;
class Scene;

// The shared canvas of the framework's panels (settings, pop-up, rate-us, parental gate): a panel
// slides in from above over a dimmed background and slides out downwards.
//
// One panel animation runs at a time: starting one completes any still running, so two panels
// never fight over the dimming background and the touch blocker (a gate sliding out and the
// panel its answer opens). A call that asks a panel for where it already is, or is already going,
// does nothing at all, to the other panels either. Each animation holds touches off through a
// claim of the panel's own, so only its end (or the panel's end) lifts it. Panels may stack (the gate over
// the settings): the background then stays dimmed, behind the top panel, until the last one leaves.
class CommonCanvasHandler : public Component {
public:
    struct VisibilityState {
        Color PanelColor;
        Vector3 StartPos;
        Vector3 EndPos;
    };

    Ref<Canvas> commonCanvas;
    Ref<Canvas> trasitionCanvas;
    Ref<SceneObject> backgroundPanel;
    static constexpr float AnimDuration = 0.5f;

    static CommonCanvasHandler* Instance() { return _instance.Get(); }

    // The hidden resting state: below the screen, its own image transparent.
    void InitPanel(SceneObject* targetPanel);
    void SetVisibility(PanelVisibility panelVisibility, SceneObject* targetPanel);
    // Jumps every running panel animation to its end, with all its effects.
    void CompleteAnimations();
    bool IsAnimating() const;
    bool IsShown(SceneObject* panel) const;
    // The panel shown last that is still up (nothing while none is): what the back key closes.
    SceneObject* TopShownPanel() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<CommonCanvasHandler>& t);

private:
    void OnSceneLoaded(Scene* scene);
    void PutBackgroundBelow(SceneObject* panel);

    static inline Ref<CommonCanvasHandler> _instance;
    const std::array<VisibilityState, 2> _visibilityStates = {
        VisibilityState{Color(0, 0, 0, 0.75f), Vector3(0, 1500, 0), Vector3(0, 0, 0)},
        VisibilityState{Color(0, 0, 0, 0), Vector3(0, 0, 0), Vector3(0, -1500, 0)}};
    struct Running {
        TweenSequence sequence;
        Ref<SceneObject> panel;
        PanelVisibility towards;
    };
    bool GoingTo(SceneObject* panel, PanelVisibility v) const;

    std::vector<Running> _running;
    std::vector<Ref<SceneObject>> _shown;  // in the order they were shown
};
