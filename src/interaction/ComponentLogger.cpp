/*
 * Forwards the given message unchanged to the log at info level, callable by its registered name.
 */
#include "interaction/ComponentLogger.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"

void ComponentLogger::Log(const std::string& message) {
    LogSink::Info(message);
}

void ComponentLogger::Reflect(ClassBuilder<ComponentLogger>& t) {
    t.Method("Log", &ComponentLogger::Log);
}
