/*
 * Mixes the voices of all channels into stereo floats or, without a device, moves them on in
 * silence. One mutex guards the shared state, since the device's thread runs Mix while the game
 * calls the rest. Mix and Advance both move voices with Step, so a sound ends by the same rule
 * either way. A channel must be created before use; calls with an unknown id do nothing or return
 * false or zero.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    // Fractional, because a clip's rate times its pitch seldom matches the output rate.
    double position = 0;  // in sample frames of the clip
    float scale = 1;
    bool main = false;
};
struct Channel {
    AudioMixer::Settings settings;
    bool paused = false;
    std::vector<Voice> voices;
};
struct State {
    std::mutex mutex;
    std::unordered_map<AudioMixer::ChannelId, Channel> channels;
    AudioMixer::ChannelId next = 1;
    float master = 1;
    bool device = false;
};
State& S() {
    static State s;
    return s;
}

// The caller must hold the mutex, and may use the pointer only while it does. Ids start at 1, so 0
// finds nothing.
Channel* Find(AudioMixer::ChannelId id) {
    auto& c = S().channels;
    auto it = c.find(id);
    return it == c.end() ? nullptr : &it->second;
}

Voice* MainVoice(Channel& c) {
    for (auto& v : c.voices)
        if (v.main) return &v;
    return nullptr;
}

// Moves a voice on by `frames` of its clip; false once it has played out.
bool Step(Voice& v, double frames, bool loop) {
    const double length = static_cast<double>(v.clip->Samples());
    v.position += frames;
    if (v.position < length) return true;
    // One-shots end even on a looping channel, and an empty clip ends here instead of reaching
    // fmod with a zero length.
    if (!(loop && v.main) || length <= 0) return false;
    // The overshoot is kept so that loops stay in time: with 100 frames, position 103.5 becomes
    // 3.5.
    v.position = std::fmod(v.position, length);
    return true;
}

// Samples are interleaved: frame 10, channel 1 of a stereo clip is index 21. A mono clip gives its
// one channel to both sides. The factor brings 16-bit values into -1 up to just under 1.
float SampleAt(const AudioClip& clip, int64_t frame, int channel) {
    const int ch = clip.Channels();
    return clip.Data()[static_cast<size_t>(frame * ch + std::min(channel, ch - 1))] * (1.f / 32768.f);
}

}  // namespace

AudioMixer::ChannelId AudioMixer::CreateChannel() {
    std::lock_guard lock(S().mutex);
    ChannelId id = S().next++;
    S().channels[id];
    return id;
}

void AudioMixer::DestroyChannel(ChannelId channel) {
    std::vector<Voice> dropped;  // clips are released outside the lock
    {
        std::lock_guard lock(S().mutex);
        if (Channel* c = Find(channel)) dropped = std::move(c->voices);
        S().channels.erase(channel);
    }
}

void AudioMixer::SetSettings(ChannelId channel, const Settings& settings) {
    std::lock_guard lock(S().mutex);
    if (Channel* c = Find(channel)) c->settings = settings;
}

void AudioMixer::PlayMain(ChannelId channel, std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::lock_guard lock(S().mutex);
    Channel* c = Find(channel);
    if (!c) return;
    // Removing the old main voice first keeps at most one per channel, which MainVoice relies on;
    // one-shots play on.
    std::erase_if(c->voices, [](const Voice& v) { return v.main; });
    c->voices.push_back({std::move(clip), 0, 1, true});
    c->paused = false;
}

// A paused channel stays paused, so the one-shot waits there until it is unpaused.
void AudioMixer::PlayOneShot(ChannelId channel, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    std::lock_guard lock(S().mutex);
    if (Channel* c = Find(channel)) c->voices.push_back({std::move(clip), 0, volumeScale, false});
}

void AudioMixer::Stop(ChannelId channel) {
    // Declared before the lock, so it is destroyed after the unlock and freeing clips does not
    // hold up the audio thread.
    std::vector<Voice> dropped;
    std::lock_guard lock(S().mutex);
    if (Channel* c = Find(channel)) {
        dropped = std::move(c->voices);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
        c->voices.clear();
        c->paused = false;
    }
}

void AudioMixer::StopMain(ChannelId channel) {
    std::lock_guard lock(S().mutex);
    if (Channel* c = Find(channel)) std::erase_if(c->voices, [](const Voice& v) { return v.main; });
}

void AudioMixer::SetPaused(ChannelId channel, bool paused) {
    std::lock_guard lock(S().mutex);
    if (Channel* c = Find(channel)) c->paused = paused;
}

bool AudioMixer::IsPaused(ChannelId channel) {
    std::lock_guard lock(S().mutex);
    Channel* c = Find(channel);
    return c && c->paused;
}

bool AudioMixer::IsPlaying(ChannelId channel) {
    std::lock_guard lock(S().mutex);
    Channel* c = Find(channel);
    // Voices are removed once they have played out, so any left are still playing; a muted one
    // counts too.
    return c && !c->paused && !c->voices.empty();
}

double AudioMixer::MainTime(ChannelId channel) {
    std::lock_guard lock(S().mutex);
    Channel* c = Find(channel);
    Voice* v = c ? MainVoice(*c) : nullptr;
    // Pitch plays no part: frame 22050 of a 44100 Hz clip is 0.5 s at any playback rate.
    return v ? v->position / v->clip->Frequency() : 0.0;
}

void AudioMixer::SetMainTime(ChannelId channel, double seconds) {
    std::lock_guard lock(S().mutex);
    Channel* c = Find(channel);
    if (Voice* v = c ? MainVoice(*c) : nullptr) {
        const double length = static_cast<double>(v->clip->Samples());
        // Stops at the last frame, so the position stays inside the data: seeking to 5 s in a
        // one-second 44100 Hz clip gives 44099. The inner max keeps the upper bound from falling
        // below zero.
        v->position = std::clamp(seconds * v->clip->Frequency(), 0.0, std::max(0.0, length - 1));
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(S().mutex);
    S().master = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::Mix(float* out, int frames, int rate) {
    // Cleared before the rate check, so the buffer holds silence even when nothing is mixed.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    if (rate <= 0) return;
    // Outlives the lock, so clips whose last holder was a voice are freed after the unlock.
    std::vector<Voice> finished;
    std::lock_guard lock(S().mutex);
    for (auto& [id, c] : S().channels) {
        if (c.paused) continue;
        const Settings& s = c.settings;
        for (auto it = c.voices.begin(); it != c.voices.end();) {
            Voice& v = *it;
            const AudioClip& clip = *v.clip;
            // Clip frames per output frame: a 44100 Hz clip at 48000 Hz moves 0.91875 at pitch 1
            // and 1.8375 at pitch 2.
            const double step = static_cast<double>(clip.Frequency()) / rate * s.pitch;
            // Mute only zeroes the gain; the voice keeps moving and ends on time.
            const float gain = s.mute ? 0.f : s.volume * v.scale * S().master;
            const int64_t length = clip.Samples();
            bool alive = true;
            for (int i = 0; i < frames && alive; ++i) {
                // Linear interpolation between neighbouring frames; past the end of a loop the
                // neighbour is the first frame again.
                const int64_t a = static_cast<int64_t>(v.position);
                const float t = static_cast<float>(v.position - static_cast<double>(a));
                int64_t b = a + 1;
                // Without a loop the last frame is its own neighbour, which avoids reading past
                // the data.
                if (b >= length) b = s.loop && v.main ? 0 : a;
                for (int ch = 0; ch < 2; ++ch) {
                    float x = SampleAt(clip, a, ch), y = SampleAt(clip, b, ch);
                    out[i * 2 + ch] += (x + (y - x) * t) * gain;
                }
                alive = Step(v, step, s.loop);
            }
            if (alive) {
                ++it;
            } else {
                finished.push_back(std::move(v));
                it = c.voices.erase(it);
            }
        }
    }
    // Clamped only after all voices are summed: 0.8 and 0.7 together give 1.5, which becomes 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard lock(S().mutex);
    for (auto& [id, c] : S().channels) {
        if (c.paused) continue;
        std::erase_if(c.voices, [&](Voice& v) {
            // Seconds become clip frames: 0.5 s of a 44100 Hz clip at pitch 2 is 44100 frames.
            return !Step(v, seconds * v.clip->Frequency() * c.settings.pitch, c.settings.loop);
        });
    }
}

void AudioMixer::SetDeviceOpen(bool open) {
    std::lock_guard lock(S().mutex);
    S().device = open;
}

bool AudioMixer::DeviceOpen() {
    std::lock_guard lock(S().mutex);
    return S().device;
}

int AudioMixer::VoiceCount() {
    std::lock_guard lock(S().mutex);
    int n = 0;
    for (auto& [id, c] : S().channels) n += static_cast<int>(c.voices.size());
    return n;
}

void AudioMixer::Reset() {
    std::lock_guard lock(S().mutex);
    // The id counter is left alone, so an id from before the reset does not reach a channel
    // created after it.
    S().channels.clear();
    S().master = 1;
}

void AudioMixer::AdvanceWithoutDevice() {
    // DeviceOpen lets go of the mutex before Advance takes it; holding it across both would
    // deadlock, as it is not recursive.
    if (!DeviceOpen()) Advance(Time::UnscaledDeltaTime());
}
