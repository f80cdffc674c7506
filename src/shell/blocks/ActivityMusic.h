#pragma once
#include "platform/audio/AudioClip.h"

class Component;

// An activity's music, started on its first frame and paused when it goes: on the activities'
// sound player, which follows the music switch and outlives the game scene (so the music must not
// follow the child back), or, where a screen runs without one, on a looping source of the
// activity's own object.
class ActivityMusic {
public:
    void Play(Component* activity, const AudioClipPtr& music);
    void Stop();

private:
    bool _onSoundManager = false;
};
