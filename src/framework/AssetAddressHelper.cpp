/*
 * Collects asset locations label by label, then resolves short names against them and manages the
 * lifetime of the loads. Init builds an instance whose constructor starts a chain of requests, and
 * FindFirst refuses lookups until that chain has ended. A load is tracked in gInFlight while it
 * runs and moves on completion to the releasable list, unless it persists. Both lists are static,
 * so they survive a change of instance, and a scene unload empties them of what does not persist.
 */
#include "framework/AssetAddressHelper.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace {
// A tracked load. The wait is held weakly, so tracking does not keep it alive; if it has gone by
// the time of a cancellation, there is nobody to let go.
struct Load {
    std::shared_ptr<AssetOperation> op;
    std::weak_ptr<WaitForAssetAddressHelper> wait;
    bool persist = false;
};
std::unique_ptr<AssetAddressHelper> gInstance;
// Loads still running, and the completed ones the next scene unload releases
// (_asyncOperationHandlesList).
std::vector<Load> gInFlight;
std::vector<std::shared_ptr<AssetOperation>> gAsyncOperationHandlesList;
bool gSubscribed = false;
}  // namespace

void AssetAddressHelper::Init(AssetLabelMap labelAndTypes) {
    // The constructor is private, so std::make_unique could not call it. Replacing the instance
    // drops its State, which ends the older chain of requests at its next callback.
    gInstance.reset(new AssetAddressHelper(std::move(labelAndTypes)));
    // One subscription is enough whatever the number of Init calls: the handles are static.
    if (!gSubscribed) {
        SceneManager::sceneUnloaded.AddListener(&AssetAddressHelper::OnSceneUnloaded);
        gSubscribed = true;
    }
}

AssetAddressHelper* AssetAddressHelper::Instance() {
    // An instance made here has only begun asking for locations, so a load straight after may
    // still be refused; wait on WaitForInit first.
    if (!gInstance) Init(AssetLabels::HelperOrder());
    return gInstance.get();
}

std::shared_ptr<WaitForAssetAddressHelper> AssetAddressHelper::WaitForInit() {
    if (gInstance) return gInstance->_state->waitForInit;
    auto over = std::make_shared<WaitForAssetAddressHelper>();
    // Without an instance there is nothing to wait for, so the caller gets a wait that is already
    // stopped.
    over->StopWaiting();
    return over;
}

size_t AssetAddressHelper::ReleasableCount() {
    return gAsyncOperationHandlesList.size();
}

AssetAddressHelper::AssetAddressHelper(AssetLabelMap labelAndTypes) : _state(std::make_shared<State>()) {
    _state->labels = std::move(labelAndTypes);
    RequestNext(_state);
}

void AssetAddressHelper::RequestNext(const std::shared_ptr<State>& state) {
    // Each instance stops its own wait: an older instance still asking never ends a newer one's.
    if (state->next >= state->labels.size()) {
        // Reached after the last label, and at once for an empty map.
        state->waitForInit->StopWaiting();
        return;
    }
    const auto& [label, type] = state->labels[state->next];
    // The callback holds the state weakly: if the instance is replaced or reset before the answer
    // comes, lock gives null and the chain stops.
    std::weak_ptr<State> weak = state;
    AssetType t = type;
    std::string l = label;
    Assets::LoadResourceLocationsAsync(label, type).OnCompleted([weak, t, l](const auto& handle) {
        std::shared_ptr<State> s = weak.lock();
        if (!s) return;
        auto result = handle.Result();
        if (!result || result->empty()) {
            LogSink::Error("No resource locations found for " + l);
        } else {
            // Appended rather than assigned, because several labels may share one asset type.
            auto& list = s->_iResourcesLocations[t];
            list.insert(list.end(), result->begin(), result->end());
        }
        // Moves on even after a label without locations; otherwise one bad label would keep the
        // wait from ending.
        ++s->next;
        RequestNext(s);
    });
}

const ResourceLocation* AssetAddressHelper::FindFirst(AssetType type, const std::string& assetName) const {
    if (_state->waitForInit->IsLoading()) {
        LogSink::Error(
            "AssetAddressHelper is not yet initialized: wait for AssetAddressHelper::WaitForInit() "
            "before loading \"" +
            assetName + "\"");
        return nullptr;
    }
    auto it = _state->_iResourcesLocations.find(type);
    if (it == _state->_iResourcesLocations.end()) {
        LogSink::Error(std::string("No asset found of type: ") + AssetTypeName(type));
        return nullptr;
    }
    // The first match wins, in the order the locations arrived. The pointer leads into the cached
    // list, which no longer grows once the wait has ended, and is valid as long as this instance's
    // state.
    for (const ResourceLocation& l : it->second)
        if (AssetLabels::Matches(l.location, assetName)) return &l;
    LogSink::Error("No asset found matching: " + assetName);
    return nullptr;
}

void AssetAddressHelper::Track(const std::shared_ptr<AssetOperation>& op,
                               const std::shared_ptr<WaitForAssetAddressHelper>& wait, bool persist) {
    // LoadAsset records the load before attaching its completion callback, so Completed finds the
    // entry even if the callback runs at once.
    gInFlight.push_back({op, wait, persist});
}

void AssetAddressHelper::Completed(const std::shared_ptr<AssetOperation>& op) {
    for (auto it = gInFlight.begin(); it != gInFlight.end(); ++it)
        if (it->op == op) {
            // A persisting load is simply forgotten here, which keeps the next unload from
            // releasing it. An operation no longer in the list, such as one cancelled by an
            // unload, changes nothing.
            if (!it->persist) gAsyncOperationHandlesList.push_back(op);
            gInFlight.erase(it);
            return;
        }
}

void AssetAddressHelper::OnSceneUnloaded(Scene*) {
    for (auto& op : gAsyncOperationHandlesList) AssetHandle<void>(op).Release();
    gAsyncOperationHandlesList.clear();
    // A load still running for the scene that went would call back into objects that are gone:
    // it is cancelled instead, and whoever waits on it is let go.
    std::vector<Load> keep;
    for (Load& l : gInFlight) {
        if (l.persist) {
            keep.push_back(l);
            continue;
        }
        AssetHandle<void>(l.op).Release();
        // Stopped by hand, because the completion callback that normally does it belongs to the
        // cancelled load.
        if (auto w = l.wait.lock()) w->StopWaiting();
    }
    gInFlight = std::move(keep);
}

void AssetAddressHelper::ResetAll() {
    gInstance.reset();
    gInFlight.clear();
    gAsyncOperationHandlesList.clear();
    // Lets the next Init add the unload listener again.
    gSubscribed = false;
}
