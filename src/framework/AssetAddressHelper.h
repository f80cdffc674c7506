#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/AssetLabelMap.h"
#include "framework/WaitForAssetAddressHelper.h"
#include "platform/assets/Assets.h"

class Scene;

// The location cache of the mini-game sequence: it learns the locations of every labelled asset
// once, then loads an asset by a short name and calls back with it. What it loads is released at
// the next scene unload unless asked to persist, so assets loaded for one scene do not outlive it.
class AssetAddressHelper {
public:
    // A new instance from the map; its construction starts asking for the locations. Handles
    // that an earlier instance loaded are kept for the next unload, not dropped.
    static void Init(AssetLabelMap labelAndTypes);
    static void ResetAll();  // a new run: no cache, no handles
    // The live instance, made with the standard labels if nobody has made one.
    static AssetAddressHelper* Instance();
    // Waiting until the current instance has all its locations (over at once without one).
    static std::shared_ptr<WaitForAssetAddressHelper> WaitForInit();

    // Nothing (and an error line) while the locations are still coming, for a type without a
    // label or a name that matches nothing. Otherwise a wait that stops once `onComplete` has
    // had the asset (null when the load failed).
    template <class T>
    std::shared_ptr<WaitForAssetAddressHelper> LoadAsset(const std::string& assetName,
                                                         std::function<void(std::shared_ptr<T>)> onComplete,
                                                         bool doNotDestroyOnLoad) {
        const ResourceLocation* found = FindFirst(AssetTypeOf<T>::value, assetName);
        if (!found) return nullptr;
        auto wait = std::make_shared<WaitForAssetAddressHelper>();
        AssetHandle<T> handle = Assets::LoadAssetAsync<T>(*found);
        Track(handle.Operation(), wait, doNotDestroyOnLoad);
        handle.OnCompleted([wait, onComplete = std::move(onComplete)](const AssetHandle<T>& h) {
            if (onComplete) onComplete(h.Result());
            wait->StopWaiting();
            Completed(h.Operation());
        });
        return wait;
    }

    // Handles that the next scene unload releases (completed, not asked to persist).
    static size_t ReleasableCount();

private:
    explicit AssetAddressHelper(AssetLabelMap labelAndTypes);
    struct State {
        AssetLabelMap labels;
        size_t next = 0;
        std::map<AssetType, std::vector<ResourceLocation>> _iResourcesLocations;
        std::shared_ptr<WaitForAssetAddressHelper> waitForInit =
            std::make_shared<WaitForAssetAddressHelper>();
    };
    static void RequestNext(const std::shared_ptr<State>& state);
    const ResourceLocation* FindFirst(AssetType type, const std::string& assetName) const;
    static void Track(const std::shared_ptr<AssetOperation>& op,
                      const std::shared_ptr<WaitForAssetAddressHelper>& wait, bool persist);
    static void Completed(const std::shared_ptr<AssetOperation>& op);
    static void OnSceneUnloaded(Scene* scene);

    std::shared_ptr<State> _state;
};
