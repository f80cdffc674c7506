/*
 * Helpers that change process-wide state when made and undo it when they go. Two of them collect
 * what is reported to them through a callback that captures `this`, and the third points the app
 * at a scratch content folder and reloads the catalogue on the way in and on the way out.
 */
#include "support/ShellSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/assets/AssetCatalogue.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/system/Analytics.h"
#include "shell/ShellServices.h"
#include "support/Harness.h"

ShellCalls::ShellCalls() {
    // There is one hook, not a list: a second ShellCalls takes it over from the first, and
    // whichever goes first clears it.
    ShellServices::record = [this](const std::string& call) { _calls.push_back(call); };
}
ShellCalls::~ShellCalls() {
    ShellServices::record = nullptr;
}

int ShellCalls::Count(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

AnalyticsEvents::AnalyticsEvents() {
    _listener =
        Analytics::AddListener([this](const std::string& e, const std::string& p, const std::string& v) {
            _events.push_back({e, p, v});
        });
}
AnalyticsEvents::~AnalyticsEvents() {
    Analytics::RemoveListener(_listener);
}

std::vector<AnalyticsEvents::Event> AnalyticsEvents::Named(const std::string& event) const {
    std::vector<Event> out;
    for (auto& e : _events)
        if (e.event == event) out.push_back(e);
    return out;
}

TempContent::TempContent(std::vector<std::pair<std::string, std::string>> files, std::vector<Asset> assets) {
    std::random_device rd;
    _dir = (std::filesystem::temp_directory_path() / ("toyphone-content-" + std::to_string(rd()))).string();
    for (auto& [path, text] : files) {
        std::filesystem::path p = std::filesystem::path(_dir) / path;
        // A stream does not create folders, so "audio/a.wav" needs "audio" made beforehand.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    Json list = Json::Array();
    for (const Asset& a : assets)
        list.Push(Json::Object({{"location", Json::String(a.location)},
                                {"type", Json::String(a.type)},
                                {"labels", Json::Array({Json::String(a.label)})},
                                {"file", Json::String(a.file)}}));
    // With no files given, the loop above has made no folder for the catalogue to go into.
    std::filesystem::create_directories(_dir);
    std::ofstream(std::filesystem::path(_dir) / "catalogue.json")
        << Json::Object({{"assets", std::move(list)}}).Dump(2);
    // Comes after everything is written and before the reload, so that the reload finds the
    // finished folder.
    Paths::SetContentDir(_dir);
    AssetCatalogue::Reload();
}

TempContent::~TempContent() {
    Paths::SetContentDir(Harness::ContentDir());
    AssetCatalogue::Reload();
    // With an error code the removal reports failure without throwing, and an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}
