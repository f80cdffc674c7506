/*
 * Turns WAV or Ogg bytes, files and float samples into shared 16-bit clips, and caches those
 * loaded from the content folder. Get resolves the path, looks in the cache and otherwise goes
 * through Load to Decode; clip fields in documents take the same route, so they share the cached
 * objects. The cache has no lock of its own, so calls that use it must not overlap between
 * threads.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "platform/audio/AudioDecoding.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/system/Files.h"

// At least 1 for both, because Samples() and Length() divide by them.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(samples)),
      _channels(std::max(channels, 1)),
      _frequency(std::max(frequency, 1)) {}

AudioClipPtr AudioClip::Decode(const uint8_t* bytes, size_t size, const std::string& name,
                               const std::string& what) {
    DecodedAudio d;
    bool ok = false;
    // The size is tested first so that memcmp stays inside the buffer; whatever follows the tag is
    // left to the decoder.
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0)
        ok = DecodeWav(bytes, size, d);
    else if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0)
        ok = DecodeOgg(bytes, size, d);
    else
        d.error = "neither a WAV nor an Ogg Vorbis file";
    if (!ok) {
        LogSink::Error("audio clip " + what + ": " + d.error);
        return nullptr;
    }
    if (!d.warning.empty()) LogSink::Warning("audio clip " + what + ": " + d.warning);
    return std::make_shared<AudioClip>(name, std::move(d.samples), d.channels, d.frequency);
}

AudioClipPtr AudioClip::Load(const std::string& path) {
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return nullptr;
    return Decode(bytes->data(), bytes->size(), std::filesystem::path(path).stem().string(), path);
}

AudioClipPtr AudioClip::FromFloats(std::string name, const std::vector<float>& samples, int channels,
                                   int frequency) {
    std::vector<int16_t> s(samples.size());
    // Clamping first keeps the product within 16 bits: 1 gives 32767, -1 gives -32767, 0.5 gives
    // 16384, and 3 is treated as 1.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return std::make_shared<AudioClip>(std::move(name), std::move(s), channels, frequency);
}

namespace {
std::unordered_map<std::string, AudioClipPtr>& Cache() {
    static std::unordered_map<std::string, AudioClipPtr> cache;
    return cache;
}
}  // namespace

AudioClipPtr AudioClips::Get(const std::string& contentPath) {
    auto path = Files::SafeJoin(Paths::ContentDir(), contentPath);
    if (!path) {
        LogSink::Error("audio clip '" + contentPath + "': not a path inside the content folder");
        return nullptr;
    }
    auto& cache = Cache();
    if (auto it = cache.find(*path); it != cache.end()) return it->second;
    AudioClipPtr clip = AudioClip::Load(*path);
    // Failures are not kept, so a file that appears later (content rebuilt) still loads.
    if (clip) cache[*path] = clip;
    return clip;
}

// Clips held elsewhere live on, but the next Get of such a path loads a second object.
void AudioClips::Clear() {
    Cache().clear();
}

void AudioClips::ReleaseUnused() {
    auto& cache = Cache();
    // A count of 1 means that only the cache holds the clip. erase returns the following entry, so
    // the loop never steps from an erased one.
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

bool FieldCodec<AudioClipPtr>::Read(const Json& j, AudioClipPtr& out, LoadContext& ctx) {
    // The comma runs the assignment or error report first and then returns the value after it.
    // Null is a valid "no clip", unlike a path that yields none.
    if (j.IsNull()) return out = nullptr, true;
    if (!j.IsString()) return ctx.Error(j, std::string("expected a clip path, found ") + j.TypeName()), false;
    out = AudioClips::Get(j.AsString());
    if (!out) return ctx.Error(j, "no audio clip at '" + j.AsString() + "'"), false;
    return true;
}
