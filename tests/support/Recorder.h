/*
 * Test components that leave a written trail of the calls they get. Recorder and Spawned append to
 * the same static list, so the order between objects can be read as well as the order within one.
 * The list outlives the components, so a test that wants only its own steps empties it with Take
 * or Clear.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// A component that writes every lifecycle step it gets as "label:Step" into one shared list.
class Recorder : public Component {
public:
    std::string label = "r";
    bool destroySelfInAwake = false;
    Ref<SceneObject> probe;
    std::function<void()> onUpdate, onDestroy;
    // Counts the three methods called by name together, not the lifecycle steps.
    int hits = 0;
    float lastFloat = 0;
    std::string lastString;

    void Awake() override;
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        // Runs after the step is logged, so whatever the callback causes is listed behind it.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override {
        Add("OnDestroy");
        if (onDestroy) onDestroy();
    }
    // Methods for calls by name.
    void Hit() { ++hits, Add("Hit"); }
    void HitFloat(float v) { ++hits, lastFloat = v, Add("HitFloat"); }
    void HitString(std::string s) { ++hits, lastString = s, Add("HitString"); }

    void Add(const std::string& step) { Events().push_back(label + ":" + step); }

    static std::vector<std::string>& Events();
    static std::vector<std::string> Take();
    static void Clear() { Events().clear(); }
    // Shared by all recorders, and stays set until it is reset.
    static inline std::function<void(Recorder*)> onAwakeCheck;
    static void Reflect(ClassBuilder<Recorder>& t);
};

class Spawned : public Component {
public:
    void Awake() override { Recorder::Events().push_back("spawned:Awake"); }
    void Start() override { Recorder::Events().push_back("spawned:Start"); }
    void Update() override { Recorder::Events().push_back("spawned:Update"); }
};
