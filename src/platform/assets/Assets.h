#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetType.h"

// The asset system: locations by label and type, and asynchronous loads by location. Every load
// completes on the main thread at the start of a later frame, never inside the call.
class Assets {
public:
    using Loader = std::function<std::shared_ptr<void>(const ResourceLocation&)>;
    // Modules that define asset classes say how a built file becomes one.
    static void RegisterLoader(AssetType type, Loader loader);

    static AssetHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(const std::string& label,
                                                                                 AssetType type);

    template <class T>
    static AssetHandle<T> LoadAssetAsync(const ResourceLocation& location) {
        return AssetHandle<T>(Start({location}, false));
    }
    template <class T>
    static AssetHandle<T> LoadAssetsAsync(const std::vector<ResourceLocation>& locations) {
        return AssetHandle<T>(Start(locations, true));
    }
    // By location text, through the catalogue.
    template <class T>
    static AssetHandle<T> LoadAssetAsync(const std::string& location) {
        const ResourceLocation* l = AssetCatalogue::Shared().Find(location);
        if (!l) return AssetHandle<T>(Failed(location));
        return LoadAssetAsync<T>(*l);
    }

    // Loads happening now, for tests.
    static int PendingCount();

private:
    static std::shared_ptr<AssetOperation> Start(std::vector<ResourceLocation> locations, bool group);
    static std::shared_ptr<AssetOperation> Failed(const std::string& what);
};
