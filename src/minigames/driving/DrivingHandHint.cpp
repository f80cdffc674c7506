/*
 * Decides when the hand is seen: Show begins the watch for idleness, Touched hides the hand and
 * restarts the count, and Stop ends both for good.
 */
#include "minigames/driving/DrivingHandHint.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void DrivingHandHint::Reflect(ClassBuilder<DrivingHandHint>& t) {
    t.Field("hand", &DrivingHandHint::hand)
        .Field("idleSeconds", &DrivingHandHint::idleSeconds)
        .Seconds(120)
        .Method("Show", &DrivingHandHint::Show)
        .Method("Touched", &DrivingHandHint::Touched)
        .Method("Stop", &DrivingHandHint::Stop);
}

bool DrivingHandHint::IsShowing() const {
    return hand && hand->ActiveSelf();
}

void DrivingHandHint::Show() {
    if (_stopped || !hand) return;
    _started = true;
    hand->SetActive(true);
}

void DrivingHandHint::Touched() {
    _lastTouch = Time::Now();
    if (hand) hand->SetActive(false);
}

void DrivingHandHint::Stop() {
    _stopped = true;
    if (hand) hand->SetActive(false);
}

void DrivingHandHint::Update() {
    // While the hand shows, the count is not kept; Touched sets it anew. With 6 idle seconds, a
    // finger lifted at 10 s brings the hand back at 16 s.
    if (!_started || _stopped || IsShowing()) return;
    // A finger held on a button is playing too.
    if (Input::TouchCount() > 0) _lastTouch = Time::Now();
    if (Time::Now() - _lastTouch >= idleSeconds) Show();
}
