/*
 * Adds to one static count, reports each increase, and reports the target at once or after a
 * delay.
 */
#include "interaction/Counter.h"

#include "platform/core/Transform.h"
#include "shell/gamehost/GameScreenHandler.h"

void Counter::Reflect(ClassBuilder<Counter>& t) {
    t.Field("targetValue", &Counter::targetValue)
        .Field("onValueIncreased", &Counter::onValueIncreased)
        .Field("targetReachedDelay", &Counter::targetReachedDelay)
        .Field("onTargetReached", &Counter::onTargetReached)
        .Method("IncreaseValueBy", &Counter::IncreaseValueBy)
        .Method("PlayVictoryAnimation", &Counter::PlayVictoryAnimation);
}

void Counter::ResetSharedCount() {
    currValue = 0;
    _countedUnder = {};
}

void Counter::IncreaseValueBy(int value) {
    Transform* top = GetTransform();
    while (top->Parent()) top = top->Parent();
    // Empty after a reset or once the remembered top is destroyed. Counters under another top add
    // to the same count while it lives.
    if (!_countedUnder) {
        currValue = 0;
        _countedUnder = top;
    }
    currValue += value;
    onValueIncreased.Invoke(currValue);
    if (currValue < targetValue) return;
    if (targetReachedDelay != 0)
        StartRoutine(ReportLater());
    else
        onTargetReached.Invoke(currValue);
}

Routine Counter::ReportLater() {
    co_await Wait::Seconds(targetReachedDelay);
    // Reads the count after the wait: if a count of 3 starts the delay and one more arrives during
    // it, this reports 4.
    onTargetReached.Invoke(currValue);
}

void Counter::PlayVictoryAnimation() {
    StartRoutine(Victory());
}

Routine Counter::Victory() {
    GameScreenHandler::VictoryAnim();
    co_await Wait::Seconds(1.5f);
}
