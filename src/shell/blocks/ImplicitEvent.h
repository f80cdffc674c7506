#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Lets content raise a configured event from anywhere it can call a method by name (a button,
// an animation event, another component's event).
class ImplicitEvent : public Component {
public:
    ::Event<> event;

    // Content names this "Invoke"; the timers by name keep their own overloads.
    using Component::Invoke;
    void Invoke() { event.Invoke(); }

    static void Reflect(ClassBuilder<ImplicitEvent>& t);
};
