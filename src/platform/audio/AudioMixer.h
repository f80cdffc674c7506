#pragma once
#include <cstdint>
#include <memory>

class AudioClip;

// Sums what every source plays. Each AudioSource owns a channel: its settings (read live, so a
// volume change reaches what is already playing, one-shots included) and its voices (the clip
// started by Play, and any number of one-shots on top).
//
// With a device, the device's thread pulls samples through Mix and playback follows the sound
// card. Without one (headless, or no device could be opened) the null device moves every voice
// on by the frame's unscaled time at the start of each frame, before Update: a clip of length L
// started at game moment T has finished in the first frame whose unscaled time reaches T + L / pitch,
// whatever the frame rate, so tests can wait for a sound deterministically. Unscaled, because a
// sound does not slow down with the game's time scale.
class AudioMixer {
public:
    using ChannelId = uint32_t;
    struct Settings {
        float volume = 1;
        float pitch = 1;  // playback rate; 2 plays an octave up in half the time
        bool mute = false;
        bool loop = false;  // the main voice only
    };

    static ChannelId CreateChannel();
    static void DestroyChannel(ChannelId channel);
    static void SetSettings(ChannelId channel, const Settings& settings);

    // Replaces the channel's main voice; the channel is unpaused.
    static void PlayMain(ChannelId channel, std::shared_ptr<const AudioClip> clip);
    static void PlayOneShot(ChannelId channel, std::shared_ptr<const AudioClip> clip, float volumeScale);
    static void Stop(ChannelId channel);  // every voice of the channel
    static void StopMain(ChannelId channel);
    static void SetPaused(ChannelId channel, bool paused);
    static bool IsPaused(ChannelId channel);
    // A voice is sounding: false when paused, after the end and after Stop.
    static bool IsPlaying(ChannelId channel);
    // Play position of the main voice in seconds of its clip; 0 without one.
    static double MainTime(ChannelId channel);
    static void SetMainTime(ChannelId channel, double seconds);

    // Master gain (the listener's volume).
    static void SetMasterVolume(float volume);

    // Device side: adds `frames` stereo frames at `rate` Hz into `out` (which it clears first)
    // and moves the voices on.
    static void Mix(float* out, int frames, int rate);
    // Null device side: moves every voice on by `seconds` without making sound.
    static void Advance(double seconds);
    // With no device the frame clock plays the voices. The frame runs it before Update, so a sound
    // started in a frame's Update is first moved on by the next frame's time: exactly the time that
    // has passed since it started.
    static void AdvanceWithoutDevice();
    static void SetDeviceOpen(bool open);
    static bool DeviceOpen();

    static int VoiceCount();
    static void Reset();
};
