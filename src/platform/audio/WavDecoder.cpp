/*
 * Turns a RIFF/WAVE file held in memory into 16-bit samples, channels interleaved as in the file.
 * Chunks are walked in file order: the format chunk says how samples are laid out, and the first
 * data chunk is checked against it, converted and ends the walk, so the format has to come first.
 * Other chunks are skipped. A failure returns false with the reason in the output's error, while a
 * cut-off data chunk only sets a warning.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioDecoding.h"

namespace {
uint32_t U32(const uint8_t* p) {
    // The top byte is widened to unsigned first, because as a promoted int a value of 128 or more
    // shifted by 24 would not fit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t FormatPcm = 1, FormatFloat = 3, FormatExtensible = 0xFFFE;

int16_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    // Clamping before scaling keeps the result within 16 bits: 1.5 gives 32767 and -1 gives
    // -32767, so -32768 is not produced.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

int16_t ReadSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == FormatFloat) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return FromFloat(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return FromFloat(d);
    }
    switch (bits) {
        case 8:
            // Subtracting 128 moves silence to 0: a byte of 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            return static_cast<int16_t>((p[0] - 128) << 8);  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(U16(p));
        case 24:
            // Keeps the upper two of the three little-endian bytes; the lowest is dropped without
            // rounding.
            return static_cast<int16_t>(U16(p + 1));
        default:
            // DecodeWav lets only 8, 16, 24 and 32 bits through for PCM, so this is the 32-bit
            // case, again keeping the upper two bytes.
            return static_cast<int16_t>(U16(p + 2));
    }
}
}  // namespace

bool DecodeWav(const uint8_t* b, size_t size, DecodedAudio& out) {
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return out.error = "not a RIFF/WAVE file", false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* id = b + pos;
        size_t len = U32(b + pos + 4);
        size_t body = pos + 8;
        // Cannot wrap below zero, since the loop condition guarantees that the eight header bytes
        // fit.
        size_t avail = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // Both the declared length and the bytes really left must cover the fields read below.
            if (len < 16 || avail < 16) return out.error = "format chunk too short", false;
            format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            if (format == FormatExtensible) {
                if (len < 40 || avail < 40) return out.error = "extensible format chunk too short", false;
                format = U16(b + body + 24);  // the sub-format GUID starts with the plain format tag
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) return out.error = "data before the format chunk", false;
            if (format != FormatPcm && format != FormatFloat)
                return out.error =
                           "unsupported sample format " + std::to_string(format) + " (PCM or float only)",
                       false;
            bool bitsOk = format == FormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                              : (bits == 32 || bits == 64);
            if (!bitsOk) return out.error = "unsupported " + std::to_string(bits) + "-bit samples", false;
            if (channels < 1 || channels > 8)
                return out.error = "unsupported channel count " + std::to_string(channels), false;
            if (rate < 1000 || rate > 384000)
                return out.error = "unsupported sample rate " + std::to_string(rate), false;
            const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
            // Samples are read tightly packed, so a padded layout is refused: 16-bit stereo must
            // declare exactly 4 bytes.
            if (blockAlign != frameBytes)
                return out.error = "block size does not match the sample format", false;
            if (len > avail) {
                out.warning =
                    "data cut off after " + std::to_string(avail) + " of " + std::to_string(len) + " bytes";
                len = avail;
            }
            // A trailing partial frame is dropped: 10 bytes of 4-byte frames give 2 frames.
            const size_t frames = len / frameBytes;
            if (frames == 0) return out.error = "no samples", false;
            out.samples.resize(frames * channels);
            const int bytes = bits / 8;
            for (size_t i = 0; i < frames * channels; ++i)
                out.samples[i] = ReadSample(b + body + i * static_cast<size_t>(bytes), format, bits);
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            return true;
        }
        if (len > avail) break;
        // A chunk of 5 bytes therefore moves the position on by 6.
        pos = body + len + (len & 1);  // chunks are padded to an even size
    }
    return out.error = haveFormat ? "no data chunk" : "no format chunk", false;
}
