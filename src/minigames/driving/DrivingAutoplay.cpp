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
    while (road && !road->_carStopped) {
        // The nearest thing ahead that is still lying there.
        InteractableObject* next = nullptr;
        float nextX = 0;
        const float x = road->VehicleX();
        for (InteractableObject* o : road->Owner()->GetComponentsInChildren<InteractableObject>()) {
            if (o->_processed) continue;
            const float ox = road->GetTransform()->InverseTransformPoint(o->GetTransform()->Position()).x;
            if (ox < x + 0.5f || ox > x + lookAhead) continue;
            if (!next || ox < nextX) next = o, nextX = ox;
        }
        if (next && road->_acceptInput) {
            const float oy = road->GetTransform()->InverseTransformPoint(next->GetTransform()->Position()).y;
            const bool objectBottom = std::fabs(oy - road->_minY) < std::fabs(oy - road->_maxY);
            if (!next->_isPickable && !sacrifice) {
                sacrifice = next;
                LogSink::Info("DrivingAutoplay: into the obstacle '" + next->Name() + "' on purpose");
            }
            const bool wantSame = next->_isPickable || next == sacrifice.Get();
            const bool inSame = road->_isInBottomLane == objectBottom;
            if (wantSame != inSame) {
                ++taps;
                co_await AutoplayFinger::Tap(centre);
                continue;
            }
        }
        co_await Wait::NextFrame();
    }
    LogSink::Info("DrivingAutoplay: the road driven with " + std::to_string(taps) + " taps");
    co_await Wait::Until([&] { return !road || road->GameOverRaised(); });
}

namespace {
RectTransform* FindButton(SceneObject* root, const std::string& name) {
    for (RectTransform* r : root->GetComponentsInChildren<RectTransform>())
        if (r->Owner()->Name() == name) return r;
    return nullptr;
}
}  // namespace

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
    co_await Wait::Until(
        [&] { return !hills || hills->IsFinished() || !forward || Time::Now() - from > 120; });
    AutoplayFinger::Up(at);
    co_await Wait::NextFrame();
    if (hills)
        LogSink::Info("DrivingAutoplay: the hills driven in " + std::to_string(Time::Now() - from) +
                      " s, set upright " + std::to_string(hills->RightingCount()) + " times");
}
