#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/AssetLabelMap.h"
#include "platform/assets/Assets.h"

// The facade's asset loader: it learns the locations of every labelled asset once, then finds
// an asset by a short name that its location must contain. The handles it returns belong to the
// caller, who releases them.
class LabelAssetHandler {
public:
    // Starts asking for the locations, one label at a time in the map's order.
    explicit LabelAssetHandler(AssetLabelMap labelsAndTypes);
    ~LabelAssetHandler();
    LabelAssetHandler(const LabelAssetHandler&) = delete;
    LabelAssetHandler& operator=(const LabelAssetHandler&) = delete;

    // The first location of T that matches; an empty handle (and a log line) when the type has
    // no locations yet or nothing matches. A request is never queued until the locations come.
    template <class T>
    AssetHandle<T> Load(const std::string& assetName) {
        const ResourceLocation* found = FindFirst(AssetTypeOf<T>::value, assetName);
        if (!found) return {};
        return Assets::LoadAssetAsync<T>(*found);
    }
    // One group load of every location of T matching any of the names, in name order (a location
    // matching two names is loaded twice).
    template <class T>
    AssetHandle<T> Load(const std::vector<std::string>& assetNames) {
        std::vector<ResourceLocation> all;
        if (!CollectAll(AssetTypeOf<T>::value, assetNames, all)) return {};
        return Assets::LoadAssetsAsync<T>(all);
    }

    // Whether the locations of `type` have arrived.
    bool HasLocations(AssetType type) const;
    bool IsComplete() const;

private:
    struct State {
        AssetLabelMap labels;
        size_t next = 0;
        std::map<AssetType, std::vector<ResourceLocation>> _iResorucesLocations;
    };
    static void RequestNext(const std::shared_ptr<State>& state);
    const ResourceLocation* FindFirst(AssetType type, const std::string& assetName) const;
    bool CollectAll(AssetType type, const std::vector<std::string>& names,
                    std::vector<ResourceLocation>& out) const;

    // Shared with the pending location requests, which must not outlive it unnoticed.
    std::shared_ptr<State> _state;
};
