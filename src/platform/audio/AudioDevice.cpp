/*
 * Opens an SDL output device whose audio thread pulls its samples from AudioMixer::Mix. The device
 * id and rate are atomic because several threads use them. The mixer is told when a device opens
 * or closes, which decides whether Mix or the frame clock moves the voices on.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace {
// Opened on a worker thread at start-up (see AudioModule) and read from the main thread.
std::atomic<SDL_AudioDeviceID> gDevice{0};
std::atomic<int> gRate{48000};

void Pull(void*, Uint8* stream, int bytes) {
    // SDL counts bytes; a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
    AudioMixer::Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)),
                    gRate.load());
}

}  // namespace

bool AudioDevice::Open() {
    if (gDevice) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSink::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for a tap's click to feel immediate
    want.callback = Pull;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        LogSink::Warning(std::string("audio: cannot open a sound device (") + SDL_GetError() +
                         "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused, so the rate and the mixer's flag are in place before the first
    // Pull.
    gRate = have.freq;
    gDevice = device;
    AudioMixer::SetDeviceOpen(true);
    SDL_PauseAudioDevice(gDevice, 0);
    LogSink::Info("audio: " + std::string(SDL_GetCurrentAudioDriver()) + " device at " +
                  std::to_string(gRate.load()) + " Hz");
    return true;
}

void AudioDevice::Close() {
    if (!gDevice) return;
    // Closing comes first, so no Pull is still running when the frame clock takes over the voices.
    SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
    AudioMixer::SetDeviceOpen(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() {
    return gDevice != 0;
}
int AudioDevice::Rate() {
    return gRate;
}
