/*
 * Collects asset locations per type, one label after another, and answers name lookups from what
 * has arrived so far. The constructor starts the chain, RequestNext continues it from each answer,
 * and FindFirst and CollectAll serve the two Load templates. All of them work on the one shared
 * State.
 */
#include "framework/LabelAssetHandler.h"

#include "framework/Log.h"

LabelAssetHandler::LabelAssetHandler(AssetLabelMap labelsAndTypes) : _state(std::make_shared<State>()) {
    _state->labels = std::move(labelsAndTypes);
    RequestNext(_state);
}

LabelAssetHandler::~LabelAssetHandler() = default;

void LabelAssetHandler::RequestNext(const std::shared_ptr<State>& state) {
    if (state->next >= state->labels.size()) return;
    const auto& [label, type] = state->labels[state->next];
    // Copied because the callback may run after the State that the label and type refer to has
    // gone.
    AssetType t = type;
    std::weak_ptr<State> weak = state;
    Assets::LoadResourceLocationsAsync(label, type).OnCompleted([weak, t](const auto& handle) {
        // The lock fails once the handler is destroyed, which ends the chain.
        std::shared_ptr<State> s = weak.lock();
        if (!s) return;
        // Indexing creates the entry even when the result is null, so HasLocations then reports
        // true with an empty list.
        auto& list = s->_iResorucesLocations[t];
        if (auto result = handle.Result()) list.insert(list.end(), result->begin(), result->end());
        ++s->next;
        RequestNext(s);
    });
}

bool LabelAssetHandler::HasLocations(AssetType type) const {
    return _state->_iResorucesLocations.count(type) > 0;
}

bool LabelAssetHandler::IsComplete() const {
    return _state->next >= _state->labels.size();
}

// The pointer refers into the type's vector, which a later answer may reallocate, so use it at
// once and don't keep it.
const ResourceLocation* LabelAssetHandler::FindFirst(AssetType type, const std::string& assetName) const {
    auto it = _state->_iResorucesLocations.find(type);
    if (it == _state->_iResorucesLocations.end()) {
        Log::PrintError(std::string("No label found: ") + AssetTypeName(type));
        return nullptr;
    }
    for (const ResourceLocation& l : it->second)
        if (AssetLabels::Matches(l.location, assetName)) {
            Log::Print("Loading asset: " + l.location);
            return &l;
        }
    Log::PrintError("No asset found: " + assetName);
    return nullptr;
}

bool LabelAssetHandler::CollectAll(AssetType type, const std::vector<std::string>& names,
                                   std::vector<ResourceLocation>& out) const {
    auto it = _state->_iResorucesLocations.find(type);
    if (it == _state->_iResorucesLocations.end()) {
        Log::PrintError(std::string("No label found: ") + AssetTypeName(type));
        return false;
    }
    // A name without a match adds nothing and still counts as success; only a type without an
    // entry returns false.
    for (const std::string& name : names)
        for (const ResourceLocation& l : it->second)
            if (AssetLabels::Matches(l.location, name)) out.push_back(l);
    return true;
}
