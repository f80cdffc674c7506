#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

class Json;
class LoadContext;

// States, parameters and transitions of an animator, read from a content document:
//
//   { "controller": "Hand",
//     "parameters": [ { "name": "TAP", "type": "trigger" }, { "name": "open", "type": "bool", "default":
//     false } ], "defaultState": "Idle",                                   // else the first state "states":
//     [ { "name": "Idle", "clip": "animations/HandIdle.json", "loop": true },
//                 { "name": "Tap", "clip": { "length": 0.3, "curves": [...] }, "speed": 1.5 },
//                 { "name": "Hidden" } ],                       // no clip: holds the pose
//     "transitions": [ { "from": "Idle", "to": "Tap", "trigger": "TAP" },
//                      { "from": "Tap", "to": "Idle", "exitTime": 1, "duration": 0.1 },
//                      { "from": "*", "to": "Hidden", "bool": "open", "value": false } ] }
//
// A transition fires when all it names hold: its trigger is set (and is then used up), its bool
// has the value (default true), the state's normalized time reached exitTime. "from": "*" is any
// state; such a transition goes to the state already playing only when a trigger asks for it.
// "duration" cross-fades over that many seconds (0, the default, snaps). A state with
// "ambient": true is slow idle motion (see render/AmbientMotion.h).
class AnimatorController {
public:
    struct Parameter {
        enum class Type { Trigger, Bool };
        std::string name;
        Type type = Type::Trigger;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // never null; an empty clip when none is named
        float speed = 1;
        bool loop = false;
        // Slow idle motion (a breathing button): a window may draw it at a lower rate.
        bool ambient = false;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        int trigger = -1;  // parameter indices, -1 for none
        int boolParam = -1;
        bool boolValue = true;
        float exitTime = -1;  // normalized; negative for none
        float duration = 0;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int FindState(const std::string& state) const;
    int FindParameter(const std::string& parameter) const;

    // How a state's clip named by path is found: the clip, or null after an error in ctx.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& path,
                                                                          const Json& at, LoadContext& ctx)>;
    // Reads a controller document; problems go to ctx with line and field, what could be read
    // is kept (a state whose clip is missing plays an empty one).
    static std::shared_ptr<AnimatorController> FromJson(const Json& doc, LoadContext& ctx,
                                                        const std::string& fallbackName,
                                                        const ClipSource& clips);
};
