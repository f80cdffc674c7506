#include "platform/system/Analytics.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/DeviceInfo.h"

namespace {
std::vector<std::pair<int, Analytics::Listener>>& Listeners() {
    static std::vector<std::pair<int, Analytics::Listener>> listeners;
    return listeners;
}
int gNextId = 1;
}  // namespace

std::string Analytics::FilePath() {
    return Paths::Data("analytics.jsonl");
}

void Analytics::LogEvent(const std::string& event, const std::string& param, const std::string& value) {
    std::tm t = DeviceInfo::LocalTime();
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &t);
    std::string line = "{\"event\": " + Json::Quote(event) + ", \"param\": " + Json::Quote(param) +
                       ", \"value\": " + Json::Quote(value) + ", \"time\": " + Json::Quote(when) + "}";
    LogSink::Info("analytics: " + line);
    // Appending one short line is atomic enough: a crash loses at most that line.
    if (FILE* f = std::fopen(FilePath().c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    } else {
        LogSink::Error("analytics: cannot append to " + FilePath());
    }
    auto copy = Listeners();
    for (auto& [id, fn] : copy) fn(event, param, value);
}

int Analytics::AddListener(Listener listener) {
    Listeners().emplace_back(gNextId, std::move(listener));
    return gNextId++;
}

void Analytics::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](auto& p) { return p.first == id; });
}
