#pragma once
#include <string>
#include <vector>

#include "platform/assets/ResourceLocation.h"

// The list of every delivered asset, written by the content pipeline as catalogue.json:
// { "assets": [ { "location", "type", "labels": [...], "file" }, ... ] }, in a stable order.
class AssetCatalogue {
public:
    // Reads Paths::Content("catalogue.json"); a missing or broken file gives an empty catalogue
    // and one log line.
    static const AssetCatalogue& Shared();
    static void Reload();
    bool LoadFile(const std::string& path);
    void Add(ResourceLocation location) { _locations.push_back(std::move(location)); }

    const std::vector<ResourceLocation>& All() const { return _locations; }
    std::vector<ResourceLocation> WithLabel(const std::string& label, AssetType type) const;
    const ResourceLocation* Find(const std::string& location) const;

private:
    std::vector<ResourceLocation> _locations;
};
