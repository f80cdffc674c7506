/*
 * Raises a configured list of events from one method that content calls by name.
 */
#include "shell/blocks/EventSequence.h"

void EventSequence::Reflect(ClassBuilder<EventSequence>& t) {
    t.Field("sequenceEvents", &EventSequence::sequenceEvents)
        .Method("InvokeEventSequence", &EventSequence::InvokeEventSequence);
}

void EventSequence::InvokeEventSequence() {
    for (auto& e : sequenceEvents) e.Invoke();
}
