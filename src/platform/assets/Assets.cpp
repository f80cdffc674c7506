/*
 * Starts asset loads and finishes them later on the main thread. Each request creates a shared
 * AssetOperation, counts it as pending and posts a task; the task fills the results and ends in
 * Complete, which sets the status and wakes the listeners. A table with one loader per kind turns
 * a location into an object, so a kind's loader must be registered before the task of such a load
 * runs.
 */
#include "platform/assets/Assets.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"

namespace {
// Being a function's static, the table exists from its first use, so a loader can be registered at
// any point of start-up.
std::map<AssetType, Assets::Loader>& Loaders() {
    static std::map<AssetType, Assets::Loader> loaders = {
        {AssetType::TextAsset,
         [](const ResourceLocation& l) -> std::shared_ptr<void> {
             std::ifstream in(Paths::Content(l.file), std::ios::binary);
             if (!in) return nullptr;
             std::stringstream ss;
             ss << in.rdbuf();
             auto slash = l.location.find_last_of('/');
             return std::make_shared<TextAsset>(
                 TextAsset{slash == std::string::npos ? l.location : l.location.substr(slash + 1), ss.str()});
         }},
        {AssetType::GameObject,
         [](const ResourceLocation& l) -> std::shared_ptr<void> {
             // Results are held as shared_ptr<void>, which does not accept a pointer to const,
             // hence the cast.
             return std::const_pointer_cast<Template>(Template::Load(l.file));
         }},
    };
    return loaders;
}
int gPending = 0;

// Every path that raises gPending must get here exactly once. The state is set before the
// listeners run, so they see a handle that is done; after a release they are not called.
void Complete(const std::shared_ptr<AssetOperation>& op, AsyncOperationStatus status) {
    --gPending;
    op->done = true;
    op->status = status;
    if (!op->released) op->completed.Invoke();
    // A listener captures a handle to this same operation, so keeping it would leave the two
    // holding each other alive.
    op->completed.RemoveAllListeners();  // a completion runs once; drop what the listeners hold
}
}  // namespace

void Assets::RegisterLoader(AssetType type, Loader loader) {
    Loaders()[type] = std::move(loader);
}

int Assets::PendingCount() {
    return gPending;
}

AssetHandle<std::vector<ResourceLocation>> Assets::LoadResourceLocationsAsync(const std::string& label,
                                                                              AssetType type) {
    auto op = std::make_shared<AssetOperation>();
    op->what = "locations of " + label;
    ++gPending;
    MainThread::Post([op, label, type] {
        // The whole list is one result, so Result() returns the vector; a label that matches
        // nothing still succeeds, with an empty list.
        op->results.push_back(
            std::make_shared<std::vector<ResourceLocation>>(AssetCatalogue::Shared().WithLabel(label, type)));
        Complete(op, AsyncOperationStatus::Succeeded);
    });
    return AssetHandle<std::vector<ResourceLocation>>(op);
}

std::shared_ptr<AssetOperation> Assets::Failed(const std::string& what) {
    auto op = std::make_shared<AssetOperation>();
    op->what = what;
    ++gPending;
    // The failure is posted too, which gives the caller time to attach its listeners first.
    MainThread::Post([op] {
        LogSink::Error("asset " + op->what + ": not in the catalogue");
        Complete(op, AsyncOperationStatus::Failed);
    });
    return op;
}

std::shared_ptr<AssetOperation> Assets::Start(std::vector<ResourceLocation> locations, bool group) {
    auto op = std::make_shared<AssetOperation>();
    for (auto& l : locations) op->what += (op->what.empty() ? "" : ", ") + l.location;
    ++gPending;
    MainThread::Post([op, locations = std::move(locations), group] {
        // Released before its turn: no loader runs, and Complete only settles the count and drops
        // the listeners.
        if (op->released) return Complete(op, AsyncOperationStatus::Failed);
        bool ok = true;
        for (const ResourceLocation& l : locations) {
            auto it = Loaders().find(l.type);
            std::shared_ptr<void> asset = it == Loaders().end() ? nullptr : it->second(l);
            if (!asset) {
                LogSink::Error("asset " + l.location + ": cannot load " + l.file +
                               (it == Loaders().end()
                                    ? " (no loader for " + std::string(AssetTypeName(l.type)) + ")"
                                    : ""));
                ok = false;
                // A group carries on past a failure, so its results can be fewer than its
                // locations and their indexes may not match: if the second of three fails, two
                // results remain and the status is Failed.
                if (!group) break;
                continue;
            }
            op->results.push_back(std::move(asset));
        }
        // An empty group counts as a success, while a single load needs its one result.
        Complete(op, ok && (group || !op->results.empty()) ? AsyncOperationStatus::Succeeded
                                                           : AsyncOperationStatus::Failed);
    });
    return op;
}
