#pragma once
#include "platform/anim/Tween.h"

class AudioSource;

namespace Tween {

// The source's volume (0..1); bound to the source.
TweenHandle Fade(AudioSource* source, float volume, float duration);

}  // namespace Tween
