/*
 * Builds WAV files in memory for audio tests and can put them on disk. WavBytes encodes the
 * samples first, then writes the RIFF header, an unknown chunk, the format chunk and the data
 * chunk, and fills in the total size last, when the length is known. ConstantWav feeds it a flat
 * signal.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// A WAV file written in code, so the decoder is tested against bytes we know.
struct WavSpec {
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    uint16_t format = 1;  // 1 PCM, 3 float
    bool extensible = false;
};

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 255), b.push_back((v >> 8) & 255);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff), Put16(b, v >> 16);
}

// `samples` interleaved, in -1..1.
inline std::vector<uint8_t> WavBytes(const WavSpec& s, const std::vector<double>& samples) {
    std::vector<uint8_t> data;
    for (double v : samples) {
        if (s.format == 3 && s.bits == 32) {
            float f = static_cast<float>(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            Put32(data, u);
        } else if (s.bits == 8) {
            // 8-bit samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
            data.push_back(static_cast<uint8_t>(std::lround(v * 127) + 128));
        } else {
            // Full scale is 32767 at 16 bits, so 0.5 becomes 16384 after rounding. The 64-bit type
            // leaves room for 32-bit samples.
            int64_t full = std::llround(v * ((1LL << (s.bits - 1)) - 1));
            for (int i = 0; i < s.bits / 8; ++i)
                data.push_back(static_cast<uint8_t>((full >> (8 * i)) & 255));
        }
    }
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // An unknown chunk first: readers must skip what they do not know (odd size, padded).
    b.insert(b.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    b.insert(b.end(), {'f', 'm', 't', ' '});
    // The extension adds 24 bytes to the basic 16: its own size field (2), valid bits (2), channel
    // mask (4) and sub-format (16).
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, static_cast<uint32_t>(s.channels));
    Put32(b, static_cast<uint32_t>(s.rate));
    Put32(b, static_cast<uint32_t>(s.rate * s.channels * s.bits / 8));
    Put16(b, static_cast<uint32_t>(s.channels * s.bits / 8));
    Put16(b, static_cast<uint32_t>(s.bits));
    if (s.extensible) {
        Put16(b, 22), Put16(b, static_cast<uint32_t>(s.bits)), Put32(b, 3);
        Put16(b, s.format);
        // The format code just written and these 14 bytes together make the 16-byte sub-format
        // GUID.
        const uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), guidRest, guidRest + 14);
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field themselves, hence 8 less.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

// A mono 16-bit clip of `seconds` holding `value` throughout.
inline std::vector<uint8_t> ConstantWav(double seconds, double value = 0.5, int rate = 8000) {
    return WavBytes({1, rate, 16},
                    std::vector<double>(static_cast<size_t>(std::lround(seconds * rate)), value));
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
