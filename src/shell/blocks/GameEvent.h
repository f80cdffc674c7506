#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A configured event that content raises by name.
class GameEvent : public Component {
public:
    ::Event<> Event;

    void InvokeGameEvent() { Event.Invoke(); }

    static void Reflect(ClassBuilder<GameEvent>& t);
};
