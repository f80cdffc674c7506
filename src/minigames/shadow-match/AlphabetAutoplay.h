#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class AlphabetShadowMatchManager;
class SceneObject;

// Plays the alphabet the way a child would: once the row has come in, a finger drags the letter
// that fits the shadow onto it, letter after letter to Z. The first move is a wrong one (another
// letter onto the shadow), which must come back.
class AlphabetAutoplay : public AutoplayHook {
public:
    float secondsPerDrag = 0.5f;

    Routine Play() override;

    static void Reflect(ClassBuilder<AlphabetAutoplay>& t);

private:
    AlphabetShadowMatchManager* Manager() const;
    // A letter of the row with this tag, at rest in its slot, when touches reach it.
    SceneObject* ReadyLetter(const std::string& tag) const;
    SceneObject* AnyOtherReadyLetter(const std::string& tag) const;
};
