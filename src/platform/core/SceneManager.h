#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

// An asynchronous scene load. Routines can co_await it; `completed` fires when it is done.
class AsyncOperation : public CustomWait {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.f : 0.9f * _progress; }
    bool KeepWaiting() override { return !_done; }
    Event<> completed;

private:
    friend class SceneManager;
    bool _done = false;
    float _progress = 0;
    int _index = -1;
    uint64_t _requestFrame = 0;
};

// Scenes by index, loaded in single mode: the current scene is torn down (every OnDisable
// before any OnDestroy) and the next one built; persistent objects stay.
class SceneManager {
public:
    using Builder = std::function<void()>;  // creates the scene's objects into the active scene

    static void Register(int index, std::string name, std::string documentPath);
    static void RegisterBuilder(int index, std::string name, Builder builder);
    // Reads the scene list document (content/scenes/scenes.json) and registers every entry.
    static bool LoadList(const std::string& path);
    // Registers every scene document in `dir` that declares its "index".
    static int RegisterFolder(const std::string& dir);
    static bool HasScene(int index);
    static std::string SceneName(int index);

    // Inside a frame the switch happens at the end of it; between frames, at once.
    static void LoadScene(int index);
    // Completes at the end of a later frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);

    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static bool IsLoading();
    static void MarkPersistent(SceneObject* object);

    static inline Event<Scene*> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;

    // Frame loop side.
    static void SetInFrame(bool inFrame);
    // Whether a scene was loaded.
    static bool ProcessPendingLoads();
    static void UnloadAll();

private:
    static void DoLoad(int index);
};
