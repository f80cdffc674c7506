#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

// Decoded sound, ready to mix: 16-bit samples, interleaved by channel. Clips are shared between
// the sources that play them and the mixer, which keeps a playing clip alive.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Sample frames (one sample per channel each).
    int64_t Samples() const { return static_cast<int64_t>(_data.size()) / _channels; }
    float Length() const { return static_cast<float>(static_cast<double>(Samples()) / _frequency); }
    const std::vector<int16_t>& Data() const { return _data; }

    // WAV (PCM 8/16/24/32-bit, float) or Ogg Vorbis, told apart by their first bytes. Null after
    // a log line naming `what` and the reason.
    static std::shared_ptr<AudioClip> Decode(const uint8_t* bytes, size_t size, const std::string& name,
                                             const std::string& what);
    // A file; the clip is named after the file without folder and extension.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // From float samples in -1..1 (sounds made in code, tests).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                                 int channels, int frequency);

private:
    std::string _name;
    std::vector<int16_t> _data;
    int _channels;
    int _frequency;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Clips of the content folder by their path under it ("audio/click.wav"), loaded once. The path
// must stay inside the content folder.
class AudioClips {
public:
    static AudioClipPtr Get(const std::string& contentPath);
    static void Clear();
    // Drops the clips nothing plays or holds any more.
    static void ReleaseUnused();
};

// In documents a clip is its content path: "clip": "audio/click.wav" (null for none).
template <>
struct FieldCodec<AudioClipPtr> {
    static bool Read(const Json& j, AudioClipPtr& out, LoadContext& ctx);
};
