#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Plays the states of a controller document on its object: keyframed properties of the object
// and its children, and animation events that call methods by name on the object's components
// (ClassDB::SendMessage). Animators advance once a frame in the Animation phase, after tweens.
//
// - A state's first frame shows its start pose and raises the events at its start time (time 0
//   after Play(state) or a transition). Each event is raised once as time passes it, the one at
//   the very end (time = length) too, also when a clip ends and stops there; a looping clip
//   raises its events again every loop.
// - Play(state) of the state already playing changes nothing; Play(state, layer, t) restarts
//   it at normalized time t. A state entered by Play shows its first frame at the next animator
//   update; one entered by a transition at once, in the update that fired the transition.
// - Triggers stay set until a transition uses them or ResetTrigger clears them.
// - During a cross-fade the state being left goes on moving what only it animates; the events
//   of the state being left are not raised any more.
// - Deactivating the object (or disabling the animator) and activating it again starts over
//   from the default state with default parameters, unless keepStateOnDisable is set.
// - Sprite (string) curves are written when their key changes; all other curves every frame.
// - Curves find their targets (child by path, component by type) when a state is entered; a
//   missing one is logged once and looked for again at later entries.
class Animator : public Component {
public:
    std::string controller;  // path of the controller document under content/
    float speed = 1;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    Animator() = default;
    Animator(const Animator& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play(const std::string& state);
    // Only layer 0 exists (-1 means it too). A negative or NaN time behaves as Play(state).
    void Play(const std::string& state, int layer, float normalizedTime);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    bool HasState(const std::string& state) const;
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    // Time in the current state over its clip's length: past 1 once a clip has played through
    // (and counting loops); 1 for a state without length.
    float NormalizedTime() const;
    float CurrentStateLength() const;
    bool IsInTransition() const { return _fading; }

    // Replaces the controller (from code or by document path) and starts its default state.
    void SetController(std::shared_ptr<const AnimatorController> c);
    void SetController(const std::string& path);
    const AnimatorController* Controller() const { return _ctrl.get(); }

    // One step of `dt` seconds; the Animation phase calls it for every active animator.
    void Advance(float dt);
    static void AdvanceAll();
    static void ForgetAll();

    static void Reflect(ClassBuilder<Animator>& t);

private:
    struct Bound {
        const AnimationClip::Curve* curve = nullptr;
        Ref<Object> target;
        size_t lastKey = SIZE_MAX;
    };
    struct Playhead {
        int state = -1;
        double time = 0;  // seconds into the state, loops unwrapped
    };

    void ResetToDefault();
    void Enter(int state, double normalizedTime, float fade);
    void ShowFirstFrame();
    bool CheckTransitions();
    void Sample();
    void Write(Bound& b, float t, const Bound* from, float fromT, float weight);
    void FireEvents(double upTo);
    std::vector<Bound>& Bind(const AnimationClip& clip);
    void Resolve(Bound& b, const AnimationClip& clip, bool report);
    const AnimatorController::State* StateAt(int index) const;
    float ClipTime(const Playhead& p) const;

    std::shared_ptr<const AnimatorController> _ctrl;
    Playhead _cur, _fade;
    bool _fading = false;
    float _fadeDuration = 0, _fadeElapsed = 0;
    bool _entering = false;
    bool _wasDisabled = false;
    double _eventTime = 0;  // events up to here are raised for the current state
    uint32_t _serial = 0;   // bumped on every state entry
    std::vector<bool> _bools, _triggers;
    std::map<const AnimationClip*, std::vector<Bound>> _bindings;
};
