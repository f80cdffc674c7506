#pragma once
#include "shell/blocks/ImplicitEvent.h"

// Raises its event once, `delayInSeconds` of game time after its first frame. Deactivating the
// object before then cancels it for good: the first frame does not come again.
class DelayedEvent : public ImplicitEvent {
public:
    float delayInSeconds = 0;

    void Start() override;

    static void Reflect(ClassBuilder<DelayedEvent>& t);

private:
    Routine FireLater();
};
