/*
 * Holds a clip and its playback settings, and drives a mixer channel that is created only when
 * something is first played. Setters store the value and push it to the channel if there is one; a
 * channel made later starts from the stored settings. Both ways of playing check that the
 * component is active and enabled, start the sound in the mixer, then report the request to the
 * recorders. Enabling can start the clip, and disabling stops the channel.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioRecorder.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void AudioSource::Reflect(ClassBuilder<AudioSource>& t) {
    t.Property("clip", &AudioSource::SetClip)
        .Property("loop", &AudioSource::SetLoop)
        .Property("volume", &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::SetPitch)
        .Property("mute", &AudioSource::SetMute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
}

// The channel id is left at its default of 0, so the copy gets a channel of its own when it first
// plays.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), playOnAwake(other.playOnAwake), _clip(other._clip), _settings(other._settings) {}

AudioSource::~AudioSource() {
    if (_channel) AudioMixer::DestroyChannel(_channel);
}

AudioMixer::ChannelId AudioSource::Channel() {
    if (!_channel) {
        _channel = AudioMixer::CreateChannel();
        // Setters skip the mixer while there is no channel, so everything set until now has to be
        // handed over here.
        AudioMixer::SetSettings(_channel, _settings);
    }
    return _channel;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Assigning the clip it already has returns early and so does not interrupt playback.
    if (clip == _clip) return;
    _clip = std::move(clip);
    if (_channel) AudioMixer::StopMain(_channel);
}

void AudioSource::SetLoop(bool loop) {
    _settings.loop = loop;
    if (_channel) AudioMixer::SetSettings(_channel, _settings);
}

void AudioSource::SetVolume(float volume) {
    // Out-of-range values are clamped, not refused: 1.5 is stored as 1 and -0.2 as 0.
    _settings.volume = std::clamp(volume, 0.f, 1.f);
    if (_channel) AudioMixer::SetSettings(_channel, _settings);
}

void AudioSource::SetPitch(float pitch) {
    _settings.pitch = std::clamp(pitch, 0.f, 3.f);
    if (_channel) AudioMixer::SetSettings(_channel, _settings);
}

void AudioSource::SetMute(bool mute) {
    _settings.mute = mute;
    if (_channel) AudioMixer::SetSettings(_channel, _settings);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    LogSink::Warning(std::string("AudioSource on '") + Name() + "': " + what +
                     " ignored, the source is disabled or inactive");
    return false;
}

void AudioSource::Report(const AudioClip& clip, float volume, bool oneShot) const {
    // A one-shot is reported as not looping even when the source loops. Muting is passed as its
    // own flag and leaves the reported volume unchanged.
    AudioRecorder::Notify({clip.Name(), Name(), volume, _settings.pitch, _settings.mute, oneShot,
                           !oneShot && _settings.loop, ::Time::TimeD()});
}

void AudioSource::Play() {
    // A source without a clip returns silently; one that has a clip but is disabled logs a
    // warning.
    if (!_clip || !CanPlay("Play")) return;
    AudioMixer::PlayMain(Channel(), _clip);
    Report(*_clip, _settings.volume, false);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        LogSink::Warning("AudioSource on '" + Name() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Only negative scales are raised to 0; there is no upper limit, so volume 0.5 with scale 3 is
    // reported as 1.5.
    volumeScale = std::max(volumeScale, 0.f);
    AudioMixer::PlayOneShot(Channel(), clip, volumeScale);
    Report(*clip, _settings.volume * volumeScale, true);
}

void AudioSource::Pause() {
    if (_channel) AudioMixer::SetPaused(_channel, true);
}

void AudioSource::UnPause() {
    if (_channel) AudioMixer::SetPaused(_channel, false);
}

void AudioSource::Stop() {
    if (_channel) AudioMixer::Stop(_channel);
}

bool AudioSource::IsPlaying() const {
    return _channel && AudioMixer::IsPlaying(_channel);
}

float AudioSource::Time() const {
    return _channel ? static_cast<float>(AudioMixer::MainTime(_channel)) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (_channel) AudioMixer::SetMainTime(_channel, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
