/*
 * Plays configured hand gestures one at a time, moving this object while a child shows the hand.
 * Awake has to run first, since it finds the hand and its animator and resets the counter. A tap
 * places the hand and fires a trigger once, whereas a drag is a looping routine that starts tweens
 * on the same transform.
 */
#include "shell/tutorials/HandTutorialHandler.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"

void HandTutorialHandler::Reflect(ClassBuilder<HandTutorialHandler>& t) {
    t.Field("handAnimations", &HandTutorialHandler::handAnimations)
        .Field("touchPanel", &HandTutorialHandler::touchPanel)
        .Method("PlayNextTutorial", &HandTutorialHandler::PlayNextTutorial)
        .Method("HideTutorial", &HandTutorialHandler::HideTutorial);
}

void HandTutorialHandler::Awake() {
    handTransform = GetTransform();
    SceneObject* holder = Owner()->ChildCount() > 0 ? Owner()->Child(0) : nullptr;
    _hand = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
    if (_hand)
        handAnimator = _hand->GetComponent<Animator>();
    else
        LogSink::Error("HandTutorialHandler on '" + Name() +
                       "': no hand object (first child of its first child)");
    counter = 0;
    ShowHand(false);
}

void HandTutorialHandler::ShowHand(bool show) {
    if (_hand) _hand->SetActive(show);
    // Showing the hand leaves the touch panel as it is; just hiding switches it, and then off.
    if (!show && touchPanel) touchPanel->SetActive(false);
}

void HandTutorialHandler::PlayNextTutorial() {
    Tweens::Kill(handTransform.Get());
    if (counter >= static_cast<int>(handAnimations.size())) {
        ShowHand(false);
        return;
    }
    PlayTutorial(handAnimations[static_cast<size_t>(counter)]);
    // The counter moves on even when PlayTutorial gave up on a broken step, so one bad entry
    // cannot block the list. With two entries, the third call finds counter at 2 and hides the
    // hand.
    ++counter;
}

void HandTutorialHandler::PlayTutorial(const HandAnimation& entry) {
    ShowHand(true);
    // Comes before the early returns, so that an earlier drag loop cannot pull the hand away from
    // a tap.
    StopRoutine(dragRoutine);
    Transform* from = entry.fromPositionTransform.Get();
    if (!from) {
        LogSink::Error("HandTutorialHandler on '" + Name() +
                       "': tutorial step without fromPositionTransform");
        return;
    }
    if (entry.handTutorialType == HandTutorialType::Tap) {
        TapAt(from->Position());
        return;
    }
    Transform* to = entry.toPositionTransform.Get();
    if (!to) {
        LogSink::Error("HandTutorialHandler on '" + Name() + "': drag step without toPositionTransform");
        return;
    }
    dragRoutine = StartRoutine(Drag(from->Position(), to->Position(), entry.duration));
}

void HandTutorialHandler::TapAt(Vector3 p) {
    if (Transform* hand = handTransform.Get()) hand->SetPosition(p);
    if (Animator* a = handAnimator.Get()) a->SetTrigger(TapTrigger);
}

Routine HandTutorialHandler::Drag(Vector3 from, Vector3 to, float duration) {
    for (;;) {
        Transform* hand = handTransform.Get();
        if (!hand) co_return;
        hand->SetPosition(from);
        if (Animator* a = handAnimator.Get()) a->SetTrigger(DownTrigger);
        co_await Wait::Seconds(0.3f);
        // The transform is fetched again because it may have gone during the wait. With a duration
        // of 1.5 one round takes 0.3 + 1.5 + 1 = 2.8 seconds, the last second being a rest at the
        // target.
        if ((hand = handTransform.Get())) Tween::Move(hand, to, duration).SetEase(Ease::InOutQuad);
        co_await Wait::Seconds(duration);
        co_await Wait::Seconds(1);
    }
}

void HandTutorialHandler::HideTutorial() {
    // The routine and its tween are ended separately, as a tween already started does not belong
    // to the routine. The counter stays, so a later PlayNextTutorial goes on with the next step.
    StopRoutine(dragRoutine);
    Tweens::Kill(handTransform.Get());
    ShowHand(false);
}
