/*
 * Exposes one event, and the method raising it, to content.
 */
#include "shell/blocks/GameEvent.h"

void GameEvent::Reflect(ClassBuilder<GameEvent>& t) {
    t.Field("Event", &GameEvent::Event).Method("InvokeGameEvent", &GameEvent::InvokeGameEvent);
}
