#pragma once
#include <string>

#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class Container;
class ParentChildShadowMatchingManager;
class SceneObject;

// Plays the wheel the way a child would: whenever three babies stand ready and the front cabin
// takes one, a finger drags the parent's own baby into it, until the wheel's finale. The first
// move is a wrong baby, which must come back.
class ParentBabyAutoplay : public AutoplayHook {
public:
    float secondsPerDrag = 0.5f;

    Routine Play() override;

    static void Reflect(ClassBuilder<ParentBabyAutoplay>& t);

private:
    ParentChildShadowMatchingManager* Manager() const;
    Container* FrontCabin() const;
    SceneObject* ReadyBaby(bool own) const;
};
