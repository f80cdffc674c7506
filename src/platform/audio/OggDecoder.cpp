#include <cstdlib>

#include "platform/audio/AudioDecoding.h"

// The decoder's implementation lives in this one file.
#include <stb_vorbis.h>

bool DecodeOgg(const uint8_t* bytes, size_t size, DecodedAudio& out) {
    if (size > static_cast<size_t>(INT32_MAX)) return out.error = "file too large", false;
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_memory(bytes, static_cast<int>(size), &channels, &rate, &data);
    if (frames < 0 || !data) {
        std::free(data);
        return out.error = "not a readable Ogg Vorbis stream", false;
    }
    if (frames == 0 || channels < 1 || rate < 1000) {
        std::free(data);
        return out.error = "no samples", false;
    }
    out.samples.assign(data, data + static_cast<size_t>(frames) * channels);
    std::free(data);
    out.channels = channels;
    out.frequency = rate;
    return true;
}
