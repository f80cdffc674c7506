#pragma once
#include "platform/core/Component.h"

// Where the sound is heard (the camera's object carries one). Its volume scales everything.
class AudioListener : public Component {
public:
    static void ResetVolume();  // back to full volume: the world is being reset
    static float Volume();
    static void SetVolume(float volume);  // 0..1

    static void Reflect(ClassBuilder<AudioListener>& t);
};
