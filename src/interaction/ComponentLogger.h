#pragma once
#include <string>

#include "platform/core/Component.h"

// Lets content log from a configured event.
class ComponentLogger : public Component {
public:
    void Log(const std::string& message);
    static void Reflect(ClassBuilder<ComponentLogger>& t);
};
