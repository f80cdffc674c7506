#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Variant.h"

class Json;
class LoadContext;

// A call by name on the animated object at a time of the clip, with no argument or one float,
// int, string or object (a path from the animated object, resolved when it fires).
struct AnimationEvent {
    float time = 0;
    std::string method;
    Variant arg;
    std::string objectPath;
    bool objectArg = false;
};

// Keyframed properties of an object and its children, and events, over `length` seconds.
//
//   { "clip": "HandTap", "length": 0.5, "loop": false,
//     "curves": [ { "path": "", "property": "localScale", "keys": [[0, [1, 1]], [0.25, [1.2, 1.2]], [0.5, [1,
//     1]]] },
//                 { "path": "Finger", "property": "SpriteRenderer.sprite", "keys": [[0, "Sprites/Hand/up"],
//                 [0.2, "Sprites/Hand/down"]] }, { "path": "Glow", "property": "active", "keys": [[0, false],
//                 [0.25, true]] }, { "path": "", "property": "SpriteRenderer.alpha", "interpolation":
//                 "stepped", "keys": [...] } ],
//     "events": [ { "time": 0, "method": "OnTapStart" }, { "time": 0.5, "method": "SetSpeed", "float": 2 } ]
//     }
//
// Keys are [time, value] or { "time": t, "value": v }; vectors take 2 numbers (z left alone) or
// 3; colours "#RRGGBB[AA]" or [r, g, b, a]. Booleans and strings are always stepped.
class AnimationClip {
public:
    struct Curve {
        std::string path;  // from the animated object; "" or "." is the object itself
        std::string propertyName;
        const AnimationProperty* property = nullptr;
        AnimationCurve curve;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<AnimationEvent> events;  // by time

    // Reads a clip document (or an inline clip object); problems go to ctx with line and field,
    // and what could be read is kept.
    static std::shared_ptr<AnimationClip> FromJson(const Json& doc, LoadContext& ctx,
                                                   const std::string& fallbackName);
};
