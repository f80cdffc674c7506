#include "framework/Log.h"

#include "framework/PluginManager.h"
#include "platform/core/Log.h"

static void Write(const std::string& msg) {
    PluginManager* pm = PluginManager::Instance();
    if (!pm || !pm->showLog) return;
    LogSink::Info("Plugin Manager: " + msg);
}

void Log::Print(const std::string& msg) {
    Write(msg);
}
void Log::PrintError(const std::string& msg) {
    Write(msg);
}
