/*
 * Runs the entrance as routines and timers that meet in AfterEntrance. PerformAnim scales the
 * durations and starts PopIn, which schedules ShakeTween once enough icons are out;
 * StartBalloonMoveUpAnim is a second way to the same ending. AfterEntrance either releases the
 * touch block or, while FirstTimeKey is unset, starts ScrollToEndAndBack. The _scrolling flag is
 * set for the length of that scroll, and EndScroll clears it together with the block, so a path
 * that leaves the scroll early has to go through EndScroll.
 */
#include "shell/selection/VelmiSelectionScreenAnimController.h"

#include <cmath>

#include "framework/GameConstants.h"
#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/core/Log.h"
#include "platform/system/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"

void VelmiSelectionScreenAnimController::Reflect(ClassBuilder<VelmiSelectionScreenAnimController>& t) {
    using V = VelmiSelectionScreenAnimController;
    // startScrollVal and endScrollVal are left out because each scroll works them out anew from
    // the grid.
    t.Field("iconEnterSound_Pop", &V::iconEnterSound_Pop)
        .Field("iconEnterSound_Shake", &V::iconEnterSound_Shake)
        .Field("midContentParent", &V::midContentParent)
        .Field("scrollViewObject", &V::scrollViewObject)
        .Field("notificationPanel_StartYPos", &V::notificationPanel_StartYPos)
        .Field("notificationPanel_EndYPos", &V::notificationPanel_EndYPos)
        .Field("bottomContentPanel_StartYPos", &V::bottomContentPanel_StartYPos)
        .Field("bottomContentPanel_EndYPos", &V::bottomContentPanel_EndYPos)
        .Field("notificationAnimDuration", &V::notificationAnimDuration)
        .Field("bottomContentPanelAnimDuration", &V::bottomContentPanelAnimDuration)
        .Field("midContentParentAnimDuration", &V::midContentParentAnimDuration)
        .Field("midContentChildAnimGap", &V::midContentChildAnimGap)
        .Field("midContentChildEndScale", &V::midContentChildEndScale)
        .Field("scrollSpeed", &V::scrollSpeed)
        .Field("midViewPortParent", &V::midViewPortParent)
        .Method("PerformAnim", &V::PerformAnim)
        .Method("SpeedMultiplierMethod", &V::SpeedMultiplierMethod)
        .Method("StartMidContentChildAnim", &V::StartMidContentChildAnim)
        .Method("StartBalloonMoveUpAnim", &V::StartBalloonMoveUpAnim)
        .Method("DisableHomeScreen", &V::DisableHomeScreen)
        .Method("ShakeTween", &V::ShakeTween);
}

// The flag lives in GameConstants, not in this object, so a controller created later in the same
// run neither replays the entrance nor scales its durations. A refused multiplier does not stop
// the icons; they pop in at the unscaled durations.
void VelmiSelectionScreenAnimController::PerformAnim(float speedMultiplier) {
    if (!GameConstants::isFirstTimeSelScreenAnim) return;
    SpeedMultiplierMethod(speedMultiplier);
    StartMidContentChildAnim();
    GameConstants::isFirstTimeSelScreenAnim = false;
}

void VelmiSelectionScreenAnimController::SpeedMultiplierMethod(float multiplierVal) {
    // Content decides the value; nothing or a negative speed would stop or run time backwards.
    if (!(multiplierVal > 0)) {
        LogSink::Error("VelmiSelectionScreenAnimController: speed multiplier " +
                       std::to_string(multiplierVal) + " ignored; it must be above 0");
        return;
    }
    notificationAnimDuration /= multiplierVal;
    bottomContentPanelAnimDuration /= multiplierVal;
    midContentParentAnimDuration /= multiplierVal;
}

void VelmiSelectionScreenAnimController::StartMidContentChildAnim() {
    StartRoutine(PopIn());
}

Routine VelmiSelectionScreenAnimController::PopIn() {
    Transform* parent = midContentParent.Get();
    if (!parent) co_return;
    // All icons shrink before the first wait, otherwise they would show at full size and then
    // vanish when their turn comes.
    for (int i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->SetLocalScale({0, 0, 0});
    co_await Wait::Seconds{bottomContentPanelAnimDuration};
    ShellServices::PlayActivitySound(iconEnterSound_Pop);
    int counted = 0;
    // The parent and its child count are read again after each gap, as the grid may go or change
    // while the routine waits.
    for (int i = 0; midContentParent && i < midContentParent->ChildCount(); ++i) {
        Transform* icon = midContentParent->GetChild(i);
        // Each icon grows for half the parent's duration, 0.4 s by default, while the next one
        // starts after 0.05 s, so about eight grow at the same time.
        Tween::Scale(icon, midContentChildEndScale, midContentParentAnimDuration * 0.5f)
            .SetEase(Ease::OutBack);
        co_await Wait::Seconds{midContentChildAnimGap};
        // The equality makes this fire once, however many icons follow. A grid with fewer than ten
        // children never schedules the wiggle here. The method is given by name, so renaming it
        // means changing this string and the entry in Reflect.
        if (++counted == IconsBeforeShake) Invoke("ShakeTween", 0.5f);
    }
}

void VelmiSelectionScreenAnimController::ShakeTween() {
    ShellServices::PlayActivitySound(iconEnterSound_Shake);
    if (Transform* parent = midContentParent.Get())
        for (int i = 0; i < parent->ChildCount(); ++i)
            Tween::ShakeRotation(parent->GetChild(i), 1.5f, Vector3{0, 0, 10}, 5, 20, true,
                                 ShakeRandomness::Harmonic);
    // Called without waiting for the wiggle to finish, and also when the grid is gone, so the
    // entrance still comes to its end.
    AfterEntrance();
}

void VelmiSelectionScreenAnimController::StartBalloonMoveUpAnim() {
    StartRoutine(Balloon());
}

// Moves nothing itself; it only lets about 1.2 seconds pass before ending the entrance.
Routine VelmiSelectionScreenAnimController::Balloon() {
    co_await Wait::Seconds{0};
    co_await Wait::Seconds{1.2f};
    AfterEntrance();
}

void VelmiSelectionScreenAnimController::AfterEntrance() {
    // Both endings may run on the first launch; the second must not unblock the child's touches
    // while the grid is still on its way back.
    if (_scrolling) return;
    Preferences& prefs = Preferences::Shared();
    if (prefs.HasKey(FirstTimeKey)) {
        ShellServices::BlockTouch(this, false, TouchClaimKind::Entrance);
        return;
    }
    StartRoutine(ScrollToEndAndBack());
    // Stored when the scroll starts, not when it is finished, so a scroll cut short is not
    // repeated while the key exists.
    prefs.SetInt(FirstTimeKey, 1);
}

Routine VelmiSelectionScreenAnimController::ScrollToEndAndBack() {
    auto* content = dynamic_cast<RectTransform*>(midContentParent.Get());
    auto* viewport = dynamic_cast<RectTransform*>(midViewPortParent.Get());
    if (!content || !viewport) {
        LogSink::Error("VelmiSelectionScreenAnimController: the grid or its viewport is not a UI rectangle");
        ShellServices::BlockTouch(this, false, TouchClaimKind::Entrance);
        co_return;
    }
    // Set before the first wait, so that an AfterEntrance arriving during the pause returns early
    // and leaves the block in place.
    _scrolling = true;
    ShellServices::BlockTouch(this, true, TouchClaimKind::Entrance);
    startScrollVal = content->AnchoredPosition().y;
    co_await Wait::Seconds{0.5f};
    // The grid went meanwhile: nothing to scroll, and nothing may stay blocked for it.
    if (!midContentParent || !midViewPortParent) {
        EndScroll();
        co_return;
    }
    // The sizes read next decide how far to scroll, so pending layout changes have to be applied
    // first.
    UILayout::RebuildIfDirty();
    // With a start of 0, a grid 1500 high in a viewport of 1000 gives 500, and at speed 0.5 a move
    // of 1 s. A grid 3000 high gives 2000, which would take 4 s and is cut to 1.5 s.
    endScrollVal = std::fabs(content->Size().y - viewport->Size().y) + startScrollVal;
    // A strongly negative start would give a negative time; the move is then immediate. A long grid
    // goes faster, so the child never waits long under the blocker however many activities it holds.
    float t = std::clamp(endScrollVal / 1000.f / scrollSpeed, 0.f, MaxScrollSeconds);
    LogSink::Info("Scroll to the end: " + std::to_string(endScrollVal) + " in " + std::to_string(t) + " s");
    // A long grid moves for longer than the blocker's watchdog allows a still cover.
    ShellServices::BlockTouch(this, true, TouchClaimKind::Entrance, 2 * t + 1);
    Tween::AnchorMoveY(content, endScrollVal, t);
    // Half a second of rest at the end. Both ways and this rest take 2t + 0.5 s, which stays
    // within the 2t + 1 s asked for above.
    co_await Wait::Seconds{t + 0.5f};
    if (!midContentParent) {
        EndScroll();
        co_return;
    }
    // The tween may finish after this component is gone; the Ref then tests false and the callback
    // does nothing.
    Ref<VelmiSelectionScreenAnimController> self(this);
    Tween::AnchorMoveY(content, startScrollVal, t).OnComplete([self] {
        if (self) self->EndScroll();
    });
}

void VelmiSelectionScreenAnimController::OnDisable() {
    // Its routine stops with the object; the block it took must not outlive it.
    if (_scrolling) EndScroll();
}

// If _scrolling stayed set, AfterEntrance would return early from then on and never release the
// touches.
void VelmiSelectionScreenAnimController::EndScroll() {
    _scrolling = false;
    ShellServices::BlockTouch(this, false, TouchClaimKind::Entrance);
}

void VelmiSelectionScreenAnimController::DisableHomeScreen() {
    if (HomeSelectionToggleController* c = HomeSelectionToggleController::instance())
        c->SetDisableHomeScreen(true);
}
