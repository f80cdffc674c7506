#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "autoplay/AutoplayHook.h"

// The smallest whole activity: balloons to pop with a tap; when the last one pops, the game
// screen celebrates. It exists to prove the road from the grid to a celebration and back (and
// to be played by the autoplayer), with the same pieces a real activity uses.
class TestActivity : public Component {
public:
    std::vector<Ref<SceneObject>> balloons;
    AudioClipPtr popSound;
    AudioClipPtr cheerSound;

    void Update() override;
    bool AllPopped() const;

    static void Reflect(ClassBuilder<TestActivity>& t);

private:
    void Pop(SceneObject* balloon);
    bool _celebrated = false;
};

// Taps every balloon that is still there, one after the other.
class TestActivityAutoplay : public AutoplayHook {
public:
    Routine Play() override;

    static void Reflect(ClassBuilder<TestActivityAutoplay>& t) { t.Base<AutoplayHook>(); }
};
