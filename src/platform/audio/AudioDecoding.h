#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a decoder hands to AudioClip: interleaved 16-bit samples. `error` says why not.
struct DecodedAudio {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
    std::string error;
    std::string warning;  // decoded, but something was off (a cut-off file)
};

bool DecodeWav(const uint8_t* bytes, size_t size, DecodedAudio& out);
bool DecodeOgg(const uint8_t* bytes, size_t size, DecodedAudio& out);
