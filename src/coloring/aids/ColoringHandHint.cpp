/*
 * Counts the seconds without touch and shows a tapping hand once idleSeconds is reached. Each
 * Update tests for a touch first, then for a target; a touch or a missing target restarts the
 * count and hides the hand.
 */
#include "coloring/aids/ColoringHandHint.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "shell/tutorials/FingerTapScript.h"

void ColoringHandHint::Reflect(ClassBuilder<ColoringHandHint>& t) {
    t.Field("hand", &ColoringHandHint::hand).Field("idleSeconds", &ColoringHandHint::idleSeconds);
}

void ColoringHandHint::Hide() {
    _showing = false;
    if (hand) hand->Owner()->SetActive(false);
}

void ColoringHandHint::Update() {
    if (Input::TouchCount() > 0 || Input::GetMouseButton(0)) {
        _idle = 0;
        if (_showing) Hide();
        return;
    }
    const std::optional<Vector3> at = target ? target() : std::nullopt;
    if (!at) {
        _idle = 0;
        if (_showing) Hide();
        return;
    }
    _idle += Time::DeltaTime();
    if (_showing || _idle < idleSeconds || !hand) return;
    _showing = true;
    // The position is taken once, on showing; a target that moves later is not followed.
    hand->SetTargetPosition(*at);
    hand->Owner()->SetActive(true);
    hand->ShowTutoMethod();
}
