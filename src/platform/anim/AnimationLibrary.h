#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

// Clip and controller documents under content/, read once and shared. Paths are relative to the
// content folder ("animations/Hand.json"). Problems are logged with file, line and field; what
// could be read is kept, and a missing document reads as null.
// Lets `--validate` check every animation document.
void RegisterAnimationValidation();

class AnimationLibrary {
public:
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& path);
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
    static void ClearCache();
};

// The checks the content build runs over an animation document, a clip or a controller (for a
// controller, that the clip documents it names exist and parse; their own problems are reported
// when they are checked). Every problem as "file:line: where: field 'f': message".
std::vector<std::string> ValidateAnimationDocument(const std::string& path);
