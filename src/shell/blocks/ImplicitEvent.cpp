/*
 * Exposes an event and its trigger to content by name.
 */
#include "shell/blocks/ImplicitEvent.h"

void ImplicitEvent::Reflect(ClassBuilder<ImplicitEvent>& t) {
    // The cast picks the overload without arguments, since Component's own Invoke overloads are
    // visible too.
    t.Field("event", &ImplicitEvent::event)
        .Method("Invoke", static_cast<void (ImplicitEvent::*)()>(&ImplicitEvent::Invoke));
}
