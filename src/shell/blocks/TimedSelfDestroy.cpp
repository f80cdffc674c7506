/*
 * Schedules the destruction of the owning object when the component starts, using the configured
 * delay.
 */
#include "shell/blocks/TimedSelfDestroy.h"

#include "platform/core/World.h"

void TimedSelfDestroy::Reflect(ClassBuilder<TimedSelfDestroy>& t) {
    t.Field("seconds", &TimedSelfDestroy::seconds);
}

void TimedSelfDestroy::Start() {
    Destroy(Owner(), seconds);
}
