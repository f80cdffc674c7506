/*
 * Plays the activity with a simulated finger until the sequence is complete. Play waits for a
 * drive that is ready, hands it to PlayRoad or PlayHills according to the manager found in it,
 * then waits for that drive to be unloaded before looking for another. PlayRoad asks
 * WantsOtherLane whether to tap whenever the road accepts input, while PlayHills holds buttons
 * down. Objects are kept in Refs and tested again after waits, since a drive can go away in
 * between.
 */
#include "minigames/driving/DrivingAutoplay.h"

#include <cmath>

#include "autoplay/AutoplayFinger.h"
#include "minigames/driving/DSLManager.h"
#include "minigames/driving/DTLManager.h"
#include "minigames/driving/DrivingActivity.h"
#include "minigames/driving/InteractableObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "shell/gamehost/MiniGame.h"

void DrivingAutoplay::Reflect(ClassBuilder<DrivingAutoplay>& t) {
    t.Base<AutoplayHook>()
        .Field("lookAhead", &DrivingAutoplay::lookAhead)
        .Field("reverseSeconds", &DrivingAutoplay::reverseSeconds)
        .Seconds(10);
}

DrivingActivity* DrivingAutoplay::Activity() const {
    return GetComponent<DrivingActivity>();
}

bool DrivingAutoplay::SequenceOver() const {
    return !Activity() || Activity()->IsComplete();
}

Routine DrivingAutoplay::Play() {
    int drives = 0;
    while (!SequenceOver()) {
        Ref<DTLManager> road;
        Ref<DSLManager> hills;
        Ref<MiniGame> drive;
        co_await Wait::Until([&] {
            drive = Activity() ? Activity()->CurrentDrive() : nullptr;
            road = drive ? drive->GetComponentInChildren<DTLManager>() : nullptr;
            hills = drive ? drive->GetComponentInChildren<DSLManager>() : nullptr;
            // A road is ready once it has speed; the hills need only be there.
            const bool ready = !Input::TouchBlocked() && ((road && road->_currentSpeed > 0) || hills);
            return (drive && ready) || SequenceOver();
        });
        if (SequenceOver()) co_return;
        if (road) co_await PlayRoad(road.Get());
        if (hills && drive) co_await PlayHills(hills.Get(), drive->Owner());
        LogSink::Info("DrivingAutoplay: " + std::to_string(++drives) + " drives at " +
                      std::to_string(Time::Now()) + " s");
        // The next drive comes once the sequence has celebrated and unloaded this one.
        co_await Wait::Until([&] { return !drive || SequenceOver(); });
    }
}

Routine DrivingAutoplay::PlayRoad(DTLManager* manager) {
    Ref<DTLManager> road(manager);
    const Vector2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    Ref<InteractableObject> sacrifice;  // the one wrong move: kept until it is hit
    int taps = 0;
    // _carStopped turns true when the slowing begins, and OnTap ignores taps from then on, so the
    // game over is awaited after the loop.
    while (road && !road->_carStopped) {
        if (road->_acceptInput && WantsOtherLane(road.Get(), sacrifice)) {
            ++taps;
            co_await AutoplayFinger::Tap(centre);
            continue;
        }
        co_await Wait::NextFrame();
    }
    LogSink::Info("DrivingAutoplay: the road driven with " + std::to_string(taps) + " taps");
    co_await Wait::Until([&] { return !road || road->GameOverRaised(); });
}

bool DrivingAutoplay::WantsOtherLane(DTLManager* road, Ref<InteractableObject>& sacrifice) const {
    // What lies ahead in each lane (0 = bottom, 1 = top): the nearest thing to drive into (a
    // pick-up, or the obstacle chosen on purpose) and the nearest thing to keep clear of.
    // Things beside the car count as in the way: hopping into them is a bump.
    constexpr float kBeside = 1.2f;
    constexpr float kNone = 1e9f;
    float want[2] = {kNone, kNone}, avoid[2] = {kNone, kNone};
    const float x = road->VehicleX();
    InteractableObject* nearest = nullptr;
    float nearestX = kNone;
    for (InteractableObject* o : road->Owner()->GetComponentsInChildren<InteractableObject>()) {
        if (o->_processed) continue;
        const Vector3 at = road->GetTransform()->InverseTransformPoint(o->GetTransform()->Position());
        const float ahead = at.x - x;
        // With the default lookAhead of 3.5, things from 1.2 behind to 3.5 ahead are weighed.
        if (ahead < -kBeside || ahead > lookAhead) continue;
        const int lane = std::fabs(at.y - road->_minY) < std::fabs(at.y - road->_maxY) ? 0 : 1;
        // Only something more than half a unit ahead can become the chosen obstacle.
        if (ahead > 0.5f && ahead < nearestX) nearest = o, nearestX = ahead;
        const bool target = o->_isPickable || o == sacrifice.Get();
        float& slot = target ? want[lane] : avoid[lane];
        // Things beside or just behind the car are stored as 0, nearer than whatever is still
        // ahead.
        slot = std::min(slot, std::max(ahead, 0.f));
    }
    // A hit only hides the object and marks it processed, so the Ref stays set and no second
    // obstacle is chosen. The repeated call counts the chosen one as a target and does not enter
    // this branch again.
    if (!sacrifice && nearest && !nearest->_isPickable) {
        sacrifice = nearest;
        LogSink::Info("DrivingAutoplay: into the obstacle '" + nearest->Name() + "' on purpose");
        return WantsOtherLane(road, sacrifice);
    }
    const int here = road->_isInBottomLane ? 0 : 1, there = 1 - here;
    // The other lane must be clear up to where this lane's trouble or that lane's prize is.
    const bool thereClear = avoid[there] > std::min(avoid[here], want[there]);
    // An obstacle here at 2 with the other lane empty is trouble, and the hop is clear. With
    // another one there at 1 the hop must wait, since 1 is not beyond 2.
    const bool trouble = avoid[here] < want[here];
    // A pick-up there at 1 beats one here at 3, but an obstacle in front of it in that lane
    // cancels the hop.
    const bool prize = want[there] < want[here] && want[there] < avoid[there];
    return thereClear && (trouble || prize);
}

namespace {
RectTransform* FindButton(SceneObject* root, const std::string& name) {
    for (RectTransform* r : root->GetComponentsInChildren<RectTransform>())
        if (r->Owner()->Name() == name) return r;
    return nullptr;
}
}  // namespace

// The root is read only before the first wait; after that the Refs tell whether the objects still
// exist.
Routine DrivingAutoplay::PlayHills(DSLManager* manager, SceneObject* root) {
    Ref<DSLManager> hills(manager);
    Ref<RectTransform> forward = driveButton ? driveButton.Get() : FindButton(root, "DriveButton");
    Ref<RectTransform> back = reverseButton ? reverseButton.Get() : FindButton(root, "ReverseButton");
    if (!forward) {
        LogSink::Error("DrivingAutoplay: the hills have no DriveButton");
        co_return;
    }
    if (back) {
        LogSink::Info("DrivingAutoplay: backing up first, the wrong way");
        const Vector2 at = AutoplayFinger::ScreenOf(back.Get());
        AutoplayFinger::Down(at);
        co_await Wait::Seconds(reverseSeconds);
        AutoplayFinger::Up(at);
        co_await Wait::NextFrame();
    }
    const float from = Time::Now();
    const Vector2 at = AutoplayFinger::ScreenOf(forward.Get());
    AutoplayFinger::Down(at);
    // The time limit counts from this press, not from the backing up, and ends the hold even if
    // the car never arrives.
    co_await Wait::Until(
        [&] { return !hills || hills->IsFinished() || !forward || Time::Now() - from > 120; });
    // Each way out of the wait passes here, so the finger is not left down.
    AutoplayFinger::Up(at);
    co_await Wait::NextFrame();
    if (hills)
        LogSink::Info("DrivingAutoplay: the hills driven in " + std::to_string(Time::Now() - from) +
                      " s, set upright " + std::to_string(hills->RightingCount()) + " times");
}
