#include "platform/assets/AssetCatalogue.h"

#include <filesystem>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"

namespace {
AssetCatalogue* gShared = nullptr;
struct DropOnReset {
    DropOnReset() {
        World::OnReset([] { AssetCatalogue::Reload(); });
    }
} gDrop;
}  // namespace

const AssetCatalogue& AssetCatalogue::Shared() {
    if (!gShared) {
        gShared = new AssetCatalogue();
        std::string path = Paths::Content("catalogue.json");
        if (std::error_code ec; std::filesystem::exists(path, ec))
            gShared->LoadFile(path);
        else
            LogSink::Warning("asset catalogue " + path + " is missing: no assets can be found by label");
    }
    return *gShared;
}

void AssetCatalogue::Reload() {
    delete gShared;
    gShared = nullptr;
}

bool AssetCatalogue::LoadFile(const std::string& path) {
    std::string error;
    Json doc = Json::ParseFile(path, &error);
    if (!error.empty()) {
        LogSink::Error("asset catalogue " + path + ": " + error);
        return false;
    }
    for (const Json& a : doc["assets"].Items()) {
        ResourceLocation loc;
        loc.location = a["location"].AsString();
        loc.type = AssetTypeFromName(a["type"].AsString());
        loc.file = a["file"].AsString();
        for (const Json& l : a["labels"].Items()) loc.labels.push_back(l.AsString());
        if (loc.location.empty() || loc.file.empty() || a["type"].AsString().empty()) {
            LogSink::Error(path + ":" + std::to_string(a.Line()) +
                           ": an asset needs a location, a known type and a file");
            continue;
        }
        // Scenes, animation clips, videos and plain files are listed too; they are read by path,
        // not loaded as assets, so they are left out here without a complaint.
        if (loc.type == AssetType::Unknown) continue;
        _locations.push_back(std::move(loc));
    }
    return true;
}

std::vector<ResourceLocation> AssetCatalogue::WithLabel(const std::string& label, AssetType type) const {
    std::vector<ResourceLocation> out;
    for (auto& l : _locations)
        if (l.type == type && std::find(l.labels.begin(), l.labels.end(), label) != l.labels.end())
            out.push_back(l);
    return out;
}

const ResourceLocation* AssetCatalogue::Find(const std::string& location) const {
    for (auto& l : _locations)
        if (l.location == location) return &l;
    return nullptr;
}
