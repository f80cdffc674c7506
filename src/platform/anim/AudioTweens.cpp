/*
 * Fades an audio source's volume through the general float tween; a null source logs a warning and
 * yields an empty handle.
 */
#include "platform/anim/AudioTweens.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

TweenHandle Tween::Fade(AudioSource* s, float volume, float d) {
    if (!s) {
        LogSink::Warning("Tween::Fade: no audio source");
        return {};
    }
    return To(
        s, [s] { return s->Volume(); }, [s](float v) { s->SetVolume(v); }, volume, d);
}
