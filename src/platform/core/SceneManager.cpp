/*
 * Keeps a table of scenes by index and swaps the active scene on request, beside a persistent
 * scene that such loads leave alone. Entries come from a list file, a folder scan or code.
 * LoadScene queues its request inside a frame and loads at once outside one, while asynchronous
 * requests are queued in both cases; ProcessPendingLoads works through the queues. Both routes end
 * in DoLoad, which tears down the old roots, makes the new scene active and then fills it, sending
 * an event after the unload and another after the load.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace {
struct Entry {
    std::string name;
    std::string document;
    // When set, DoLoad calls this and ignores the document.
    SceneManager::Builder builder;
};
struct State {
    std::map<int, Entry> scenes;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<int> pendingLoads;
    std::vector<std::shared_ptr<AsyncOperation>> pendingAsync;
    bool inFrame = false;
    bool loading = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Scene::Scene(int index, std::string name, bool persistent)
    : _index(index), _name(std::move(name)), _persistent(persistent) {}
Scene::~Scene() {
    _roots.clear();
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : _roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::FindPath(const std::string& path) const {
    auto slash = path.find('/');
    // "Canvas/Panel/Play" looks up the root Canvas and passes "Panel/Play" on to it; without a
    // slash, substr takes the whole path.
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
}

void SceneManager::Register(int index, std::string name, std::string documentPath) {
    // Replaces an entry registered earlier under the same index.
    S().scenes[index] = {std::move(name), std::move(documentPath), nullptr};
}

void SceneManager::RegisterBuilder(int index, std::string name, Builder builder) {
    S().scenes[index] = {std::move(name), {}, std::move(builder)};
}

bool SceneManager::LoadList(const std::string& path) {
    std::string error;
    Json doc = Json::ParseFile(path, &error);
    if (!error.empty()) {
        LogSink::Error("scene list " + path + ": " + error);
        return false;
    }
    bool ok = true;
    for (const Json& e : doc["scenes"].Items()) {
        if (!e["index"].IsNumber() || !e["document"].IsString()) {
            LogSink::Error(path + ":" + std::to_string(e.Line()) +
                           ": a scene needs \"index\" and \"document\"");
            // The remaining entries are still registered, so a false result can go with a partly
            // filled table.
            ok = false;
            continue;
        }
        std::string name = e["name"].IsString() ? e["name"].AsString() : e["document"].AsString();
        Register(static_cast<int>(e["index"].AsNumber()), name, e["document"].AsString());
    }
    return ok;
}

int SceneManager::RegisterFolder(const std::string& dir) {
    std::error_code ec;
    int count = 0;
    std::vector<std::filesystem::path> files;
    // An error ends the scan without throwing; files found up to then are still registered.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->path().filename() != "scenes.json")
            files.push_back(it->path());
    if (ec) LogSink::Error("scenes folder " + dir + ": " + ec.message());
    // Directory order is unspecified, so sorting settles who wins a shared index: if a.json and
    // b.json both claim 3, b.json registers last and stays.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::string error;
        Json doc = Json::ParseFile(f.string(), &error);
        if (!error.empty()) {
            LogSink::Error("scene " + f.string() + ": " + error);
            continue;
        }
        if (!doc.Has("index")) continue;
        // The checks come before the cast to int, which is undefined for a double out of range. An
        // index of 2.5 fails the floor comparison.
        double at = doc["index"].AsNumber(-1);
        if (!doc["index"].IsNumber() || at != std::floor(at) || at < 0 || at > 100000) {
            LogSink::Error("scene " + f.string() + ":" + std::to_string(doc["index"].Line()) +
                           ": a scene index is a whole number from 0 to 100000, not " + doc["index"].Dump());
            continue;
        }
        int index = static_cast<int>(at);
        // Comparing documents keeps a second scan of the same folder from warning about its own
        // entries.
        if (HasScene(index) && S().scenes[index].document != "scenes/" + f.filename().string())
            LogSink::Warning("scene index " + std::to_string(index) + " given twice; " + f.string() +
                             " wins");
        std::string name = doc["name"].IsString() ? doc["name"].AsString() : f.stem().string();
        Register(index, name, "scenes/" + f.filename().string());
        // Counts files, not indices: two files sharing an index add 2.
        ++count;
    }
    return count;
}

bool SceneManager::HasScene(int index) {
    return S().scenes.count(index) > 0;
}

std::string SceneManager::SceneName(int index) {
    auto it = S().scenes.find(index);
    return it == S().scenes.end() ? std::string() : it->second.name;
}

Scene* SceneManager::ActiveScene() {
    State& s = S();
    // Stands in while nothing is loaded, so callers do not get null.
    if (!s.active) s.active = std::make_unique<Scene>(-1, "Untitled");
    return s.active.get();
}

Scene* SceneManager::PersistentScene() {
    State& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad", true);
    return s.persistent.get();
}

bool SceneManager::IsLoading() {
    return S().loading || !S().pendingLoads.empty() || !S().pendingAsync.empty();
}

void SceneManager::MarkPersistent(SceneObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent();  // persistence is a property of roots
    Scene* p = PersistentScene();
    if (object->GetScene() == p) return;
    auto owned = object->Detach();
    if (!owned) return;
    owned->_scene = p;
    SceneObject::Insert(std::move(owned), nullptr, 1 << 30);
}

void SceneManager::LoadScene(int index) {
    if (!HasScene(index)) {
        LogSink::Error("no scene with index " + std::to_string(index));
        return;
    }
    // Loading tears down the current scene, whose objects may be in the middle of their own code
    // during a frame.
    if (S().inFrame)
        S().pendingLoads.push_back(index);
    else
        DoLoad(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    op->_index = index;
    op->_requestFrame = Time::FrameCount();
    if (!HasScene(index)) {
        LogSink::Error("no scene with index " + std::to_string(index));
        op->_done = true;  // nothing will ever load; do not leave a waiter hanging
        return op;
    }
    // The queue shares ownership, so the load goes ahead even if the caller drops the operation.
    S().pendingAsync.push_back(op);
    return op;
}

void SceneManager::SetInFrame(bool inFrame) {
    S().inFrame = inFrame;
}

bool SceneManager::ProcessPendingLoads() {
    State& s = S();
    // Moved out first, so requests made while these loads run go into a fresh queue instead of
    // changing the one being walked.
    auto loads = std::move(s.pendingLoads);
    s.pendingLoads.clear();
    bool loaded = !loads.empty();
    // Requests are not merged: 3 followed by 5 loads both in full, one after the other.
    for (int index : loads) DoLoad(index);
    // An asynchronous load completes at the end of a frame after the one that asked for it.
    std::vector<std::shared_ptr<AsyncOperation>> still;
    auto ops = std::move(s.pendingAsync);
    s.pendingAsync.clear();
    for (auto& op : ops) {
        // Requested in frame 20, an operation is set to half progress by a call in frame 20 and
        // loaded by the first call in a later frame.
        if (Time::FrameCount() <= op->_requestFrame) {
            op->_progress = 0.5f;
            still.push_back(op);
            continue;
        }
        DoLoad(op->_index);
        loaded = true;
        // Set before completed fires, so its listeners see a finished operation.
        op->_done = true;
        op->_progress = 1;
        op->completed.Invoke();
    }
    // Appended instead of assigned, to keep operations that were queued while the loop ran.
    for (auto& op : still) s.pendingAsync.push_back(op);
    return loaded;
}

void SceneManager::DoLoad(int index) {
    State& s = S();
    auto it = s.scenes.find(index);
    if (it == s.scenes.end()) return;
    // A copy, because a builder or listener may register scenes and overwrite the table entry
    // while it is in use.
    Entry entry = it->second;
    s.loading = true;
    if (s.active) {
        // A separate list, so changes to _roots during the teardown do not disturb it.
        std::vector<SceneObject*> roots;
        for (auto& r : s.active->_roots) roots.push_back(r.get());
        SceneObject::TearDown(roots);
        std::unique_ptr<Scene> old = std::move(s.active);
        // Listeners get a scene that is no longer active and is destroyed at the end of this
        // block, so they must not keep the pointer.
        sceneUnloaded.Invoke(old.get());
    }
    // Made active before it is filled, so ActiveScene already returns the new scene to the builder
    // or document loader.
    s.active = std::make_unique<Scene>(index, entry.name);
    if (entry.builder)
        entry.builder();
    else
        LoadSceneDocument(entry.document);
    // Cleared before the event, so a listener does not see its own scene as still loading.
    s.loading = false;
    sceneLoaded.Invoke(s.active.get());
}

void SceneManager::UnloadAll() {
    State& s = S();
    // The active scene goes first, then the persistent one, without sending sceneUnloaded.
    for (std::unique_ptr<Scene>* scene : {&s.active, &s.persistent}) {
        if (!*scene) continue;
        std::vector<SceneObject*> roots;
        for (auto& r : (*scene)->_roots) roots.push_back(r.get());
        SceneObject::TearDown(roots);
        scene->reset();
    }
    s.pendingLoads.clear();
    s.pendingAsync.clear();
    s.loading = false;
    // Subscribers must add themselves again after this, whereas the table of registered scenes is
    // kept.
    sceneLoaded.RemoveAllListeners();
    sceneUnloaded.RemoveAllListeners();
}
