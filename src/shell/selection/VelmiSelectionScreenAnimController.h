#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// The selection screen's entrance on the child's first visit in a run: the category icons pop
// in one after the other with a sound, then all wiggle together, and on the very first use of
// the app the grid scrolls once to its end and back so the child sees there is more below
// (touches stay blocked until it is back). The selection screen's entrance animation calls the
// entry points through animation events; nothing else does, apart from the wiggle's timer.
class VelmiSelectionScreenAnimController : public Component {
public:
    // Each way of the first launch's scroll through the whole grid, at most.
    static constexpr float MaxScrollSeconds = 1.5f;
    AudioClipPtr iconEnterSound_Pop;
    AudioClipPtr iconEnterSound_Shake;
    Ref<Transform> midContentParent;
    Ref<SceneObject> scrollViewObject;
    float notificationPanel_StartYPos = 100;
    float notificationPanel_EndYPos = 0;
    float bottomContentPanel_StartYPos = -350;
    float bottomContentPanel_EndYPos = 0;
    float notificationAnimDuration = 0.8f;
    float bottomContentPanelAnimDuration = 0.4f;
    float midContentParentAnimDuration = 0.8f;
    float midContentChildAnimGap = 0.05f;
    float midContentChildEndScale = 1;
    float endScrollVal = 0;
    float startScrollVal = 0;
    float scrollSpeed = 0.5f;
    Ref<Transform> midViewPortParent;

    static constexpr const char* FirstTimeKey = "FirstTimeShowAllGame";
    // Icons counted before the wiggle is scheduled.
    static constexpr int IconsBeforeShake = 10;

    void PerformAnim(float speedMultiplier);
    void SpeedMultiplierMethod(float multiplierVal);
    void StartMidContentChildAnim();
    void StartBalloonMoveUpAnim();
    void DisableHomeScreen();
    void ShakeTween();

    bool IsScrollingToEnd() const { return _scrolling; }
    void OnDisable() override;

    static void Reflect(ClassBuilder<VelmiSelectionScreenAnimController>& t);

private:
    Routine PopIn();
    Routine Balloon();
    Routine ScrollToEndAndBack();
    void EndScroll();
    // The end of the entrance: unblock touches, or on the first use ever show the whole grid.
    void AfterEntrance();

    bool _scrolling = false;
};
