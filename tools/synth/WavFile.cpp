/*
 * Turns float samples into a 16-bit mono RIFF file and reads PCM files back into floats. Both
 * directions hold the whole file in memory. Saving builds the bytes with the little-endian Put
 * helpers and then renames a finished file into place; loading walks the chunks with the Get
 * helpers and averages each frame's channels into one sample.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>(v >> 8));
}
uint32_t Get32(const unsigned char* p) {
    // Only the top byte needs the unsigned cast: as an int, a value of 128 or more shifted by 24
    // would overflow the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

bool WavFile::Save(const std::string& path, std::string* error) const {
    std::string data;
    data.reserve(samples.size() * 2);
    for (float s : samples) {
        // Clamping first keeps the result within -32767..32767, so the 16-bit cast cannot wrap:
        // 1.5 becomes 32767.
        long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::string file = "RIFF";
    // Counts all bytes after this field: 100 samples give 36 + 200 = 236.
    Put32(file, static_cast<uint32_t>(36 + data.size()));
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, static_cast<uint32_t>(sampleRate));
    Put32(file, static_cast<uint32_t>(sampleRate * 2));
    Put16(file, 2);
    Put16(file, 16);
    file += "data";
    Put32(file, static_cast<uint32_t>(data.size()));
    file += data;

    std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state before the
    // rename.
    out.close();
    if (!out || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WavFile::Load(const std::string& path, WavFile& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t len = Get32(p + at + 4);
        const unsigned char* body = p + at + 8;
        size_t avail = std::min<size_t>(len, size - at - 8);  // streamed files carry a bogus length
        if (std::memcmp(p + at, "fmt ", 4) == 0 && avail >= 16) {
            if (Get16(body) != 1) return fail("not PCM");
            channels = Get16(body + 2);
            out.sampleRate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            // The format chunk must come before the data, or channels is still 0 here.
            if (channels < 1 || (bits != 8 && bits != 16)) return fail("unsupported sample format");
            size_t frame = static_cast<size_t>(channels) * bits / 8;
            out.samples.clear();
            // An incomplete last frame is dropped.
            for (size_t i = 0; i + frame <= avail; i += frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const unsigned char* s = body + i + c * bits / 8;
                    // 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0; 16-bit
                    // ones are signed.
                    sum += bits == 8 ? (s[0] - 128) / 128.f : static_cast<int16_t>(Get16(s)) / 32768.f;
                }
                out.samples.push_back(sum / channels);
            }
            return true;
        }
        // Chunk bodies are padded to an even length: 5 bytes advance by 14.
        at += 8 + len + (len & 1);
    }
    return fail("no sample data");
}
