/*
 * Start launches a routine that waits out the delay and then raises the inherited event.
 */
#include "shell/blocks/DelayedEvent.h"

void DelayedEvent::Reflect(ClassBuilder<DelayedEvent>& t) {
    t.Base<ImplicitEvent>().Field("delayInSeconds", &DelayedEvent::delayInSeconds).Seconds();
}

void DelayedEvent::Start() {
    StartRoutine(FireLater());
}

Routine DelayedEvent::FireLater() {
    co_await Wait::Seconds(delayInSeconds);
    event.Invoke();
}
