#pragma once
#include <memory>
#include <string>
#include <vector>

class SceneObject;

// One loaded scene: its index in the scene list, its name and its root objects. Objects marked
// persistent live in a scene of their own that single-mode loads never unload.
class Scene {
public:
    int BuildIndex() const { return _index; }
    const std::string& Name() const { return _name; }
    bool IsPersistent() const { return _persistent; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    SceneObject* FindRoot(const std::string& name) const;
    // A descendant by '/' path whose first segment names a root ("Canvas/Panel/Play").
    SceneObject* FindPath(const std::string& path) const;

    Scene(int index, std::string name, bool persistent = false);
    ~Scene();

private:
    friend class SceneObject;
    friend class SceneManager;
    int _index;
    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};
