/*
 * Turns downloaded icon bytes into an image and scales images to a wanted size. Decode goes from
 * cheap checks to costly ones: size, file signature, PNG chunk lengths and the dimensions in the
 * header, with the pixels decoded last. A refusal by one of its own checks is logged and gives no
 * image. Resize blends neighbouring pixels when enlarging and averages blocks of them when
 * shrinking.
 */
#include "moreapps/IconImage.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace {
// PNG stores its numbers with the highest byte first. The bytes are widened before the shift,
// since a set top bit would not fit a signed int.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Every chunk of the PNG lies inside the bytes we have, up to its end chunk. The decoder trusts
// chunk lengths and grows its buffer to what they claim, so a hundred bytes could otherwise ask
// for gigabytes.
bool PngChunksFit(const uint8_t* data, size_t size) {
    // Skips the 8-byte signature. The caller has matched it, so size is at least 8 and the
    // subtraction below cannot wrap.
    size_t pos = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
    while (size - pos >= 12) {
        const uint32_t length = BigEndian32(data + pos);
        // Compared by subtraction, so a huge length cannot overflow a sum. In a file of 100 bytes
        // the first chunk may claim at most 80.
        if (length > size - pos - 12) return false;
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + length;
        if (end) return true;
    }
    return false;
}
}  // namespace

std::optional<Image> IconImage::Decode(const uint8_t* data, size_t size, const std::string& what) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size == 0) {
        LogSink::Warning("More apps: icon " + what + " is empty; refused");
        return std::nullopt;
    }
    if (size > MaxBytes) {
        LogSink::Warning("More apps: icon " + what + " is " + std::to_string(size) + " bytes, more than " +
                         std::to_string(MaxBytes) + "; refused");
        return std::nullopt;
    }
    const bool isPng = size >= 8 && std::memcmp(data, png, 8) == 0;
    const bool isJpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
    if (!isPng && !isJpeg) {
        LogSink::Warning("More apps: icon " + what + " is neither a PNG nor a JPEG; refused");
        return std::nullopt;
    }
    if (isPng && !PngChunksFit(data, size)) {
        LogSink::Warning("More apps: icon " + what +
                         " is a damaged PNG (a chunk runs past the end); refused");
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    // Reads only the header, so the side limit is applied before memory is taken for the pixels.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) || w <= 0 || h <= 0) {
        LogSink::Warning("More apps: icon " + what + " has an unreadable header; refused");
        return std::nullopt;
    }
    if (w > MaxSide || h > MaxSide) {
        LogSink::Warning("More apps: icon " + what + " is " + std::to_string(w) + "x" + std::to_string(h) +
                         " pixels, more than " + std::to_string(MaxSide) + " a side; refused");
        return std::nullopt;
    }
    Image out;
    // Both accepted formats pass through this call, a JPEG included.
    if (!Image::DecodePng(data, size, out, what)) return std::nullopt;
    if (out.Empty()) return std::nullopt;
    return out;
}

namespace {
// Blends the four pixels around a point: x = 2.25 takes three quarters of column 2 and one quarter
// of column 3. Points outside are moved to the edge, and in the last column or row the neighbour
// is the pixel itself. The image must not be empty.
void Sample(const Image& s, float x, float y, float out[4]) {
    x = std::clamp(x, 0.f, static_cast<float>(s.width - 1));
    y = std::clamp(y, 0.f, static_cast<float>(s.height - 1));
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, s.width - 1), y1 = std::min(y0 + 1, s.height - 1);
    float fx = x - x0, fy = y - y0;
    for (int c = 0; c < 4; ++c) {
        float a = s.At(x0, y0)[c] * (1 - fx) + s.At(x1, y0)[c] * fx;
        float b = s.At(x0, y1)[c] * (1 - fx) + s.At(x1, y1)[c] * fx;
        out[c] = a * (1 - fy) + b * fy;
    }
}
}  // namespace

Image IconImage::Resize(const Image& source, int width, int height) {
    Image out(width, height);
    if (source.Empty() || width <= 0 || height <= 0) return out;
    const float sx = static_cast<float>(source.width) / width;
    const float sy = static_cast<float>(source.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            if (sx <= 1 && sy <= 1) {
                // Maps pixel centres to pixel centres. At double width sx is 0.5, so x = 0 gives
                // -0.25, which Sample moves to 0, and x = 1 gives 0.25.
                Sample(source, (x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f, acc);
            } else {
                // Every source pixel whose centre falls in this pixel's footprint, equally weighted.
                int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
                // From 10 rows to 4, sy is 2.5: row 0 averages source rows 0 and 1, and row 1
                // averages 2 to 4. The minimum of one row matters when only the other axis
                // shrinks.
                int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
                x1 = std::min(x1, source.width);
                y1 = std::min(y1, source.height);
                int count = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx, ++count)
                        for (int c = 0; c < 4; ++c) acc[c] += source.At(xx, yy)[c];
                for (float& a : acc) a /= std::max(count, 1);
            }
            uint8_t* p = out.At(x, y);
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<uint8_t>(std::clamp(std::lround(acc[c]), 0L, 255L));
        }
    return out;
}
