#include "framework/Log.h"

#include "framework/PluginManager.h"
#include "platform/core/Log.h"

void Log::Print(const std::string& msg) {
    PluginManager* pm = PluginManager::Instance();
    if (!pm || !pm->showLog) return;
    LogSink::Info("Plugin Manager: " + msg);
}

// An error is a fault in content or code; hiding it behind the chatter switch hid real faults.
void Log::PrintError(const std::string& msg) {
    LogSink::Error("Plugin Manager: " + msg);
}
