#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Several configured events raised one after another in the same call, in list order.
class EventSequence : public Component {
public:
    std::vector<::Event<>> sequenceEvents;

    void InvokeEventSequence();

    static void Reflect(ClassBuilder<EventSequence>& t);
};
