/*
 * Play runs one puzzle from start to end as a coroutine. It waits until Playable holds, taps one
 * point of the first picture that Beside finds clear of spots, then walks the two spot lists by
 * index. The activity can go away during any wait, so after each one it is fetched anew through
 * Activity and the run ends quietly if it is gone.
 */
#include "minigames/find-the-difference/FindTheDifferenceAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "interaction/Tappable.h"
#include "minigames/find-the-difference/FindTheDifference.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

void FindTheDifferenceAutoplay::Reflect(ClassBuilder<FindTheDifferenceAutoplay>& t) {
    t.Base<AutoplayHook>()
        .Field("secondsBetweenTaps", &FindTheDifferenceAutoplay::secondsBetweenTaps)
        .Seconds(5);
}

FindTheDifference* FindTheDifferenceAutoplay::Activity() const {
    return GetComponent<FindTheDifference>();
}

// The puzzle is on screen, the circle has opened and nothing holds the touches.
bool FindTheDifferenceAutoplay::Playable() const {
    FindTheDifference* f = Activity();
    if (!f || FindTheDifference::isCompleted || Input::TouchBlocked() || !f->findTheDifferenceObject)
        return false;
    // Both lists must be filled and equally long, because Play uses one index to pick from either
    // of them.
    if (f->_leftColumnTappables.empty() || f->_rightColumnTappables.size() != f->_leftColumnTappables.size())
        return false;
    Transform* circle = f->transitionImage.Get();
    // A puzzle without a circle counts as open. The tween check matters because the scale may pass
    // through 0 while an animation is still running.
    return !circle || (!Tweens::IsTweening(circle) && circle->LocalScale().x == 0);
}

namespace {
// A point of the picture where no spot is.
bool Beside(Transform* picture, Vector3& out) {
    // Without a picture or a box to measure there is no point to offer, and Play leaves out the
    // wrong tap.
    auto* box = picture ? picture->Owner()->GetComponent<BoxCollider2D>() : nullptr;
    if (!box) return false;
    const Vector3 s = picture->LossyScale();
    const Vector3 c = picture->Position();
    // Tries 25 points, the outer ones first, as fractions of the box measured from the picture's
    // centre. With a box 10 wide, a scale of 0.5 and the centre at x = 2, the first try is at x =
    // 2 - 0.4 * 10 * 0.5 = 0.
    for (float fy : {0.4f, -0.4f, 0.f, 0.2f, -0.2f})
        for (float fx : {-0.4f, 0.4f, 0.f, -0.2f, 0.2f}) {
            Vector3 p{c.x + fx * box->size.x * s.x, c.y + fy * box->size.y * s.y, c.z};
            bool onSpot = false;
            // The Tappable may sit on the collider's own object or on a parent, so both are
            // searched.
            for (Collider2D* hit : Physics2D::OverlapPointAll({p.x, p.y}, Physics2D::AllLayers))
                onSpot = onSpot || hit->Owner()->GetComponent<Tappable>() ||
                         hit->Owner()->GetComponentInParent<Tappable>();
            if (!onSpot) {
                out = p;
                return true;
            }
        }
    return false;
}
}  // namespace

Routine FindTheDifferenceAutoplay::Play() {
    if (!Activity()) co_return;
    const int solved = Activity()->Solved();
    // A changed solved count also ends the wait, so the routine cannot hang when someone else
    // plays on; the check below then decides whether there is still something to tap.
    co_await Wait::Until(
        [this, solved] { return !Activity() || Playable() || Activity()->Solved() != solved; });
    if (!Activity() || !Playable()) co_return;
    FindTheDifference* f = Activity();
    Vector3 wrong;
    if (Beside(f->image1Transform.Get(), wrong)) {
        LogSink::Info("FindTheDifferenceAutoplay: a tap beside the differences");
        co_await AutoplayFinger::TapWorld(wrong);
        co_await Wait::Seconds(secondsBetweenTaps);
    }
    // The list size is read again on each pass, since a tap may end the puzzle and change the
    // lists.
    for (size_t i = 0; Activity() && i < Activity()->_leftColumnTappables.size(); ++i) {
        // Alternately on the left and on the right picture.
        const Ref<Tappable>& spot =
            i % 2 == 0 ? Activity()->_leftColumnTappables[i] : Activity()->_rightColumnTappables[i];
        // A spot that no longer exists is skipped without a pause.
        if (!spot) continue;
        LogSink::Info("FindTheDifferenceAutoplay: difference " + std::to_string(i) + " on the " +
                      (i % 2 == 0 ? "left" : "right") + " picture");
        co_await AutoplayFinger::TapWorld(spot->GetTransform()->Position());
        co_await Wait::Seconds(secondsBetweenTaps);
    }
}
