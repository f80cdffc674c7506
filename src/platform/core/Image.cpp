#include "platform/core/Image.h"

#include <cstring>

#include "platform/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

Image::Image(int w, int h, uint32_t rgba) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    const uint8_t c[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

namespace {
constexpr int kMaxSide = 8192;
constexpr size_t kMaxPixels = size_t(4096) * 4096;
}  // namespace

// stb_image grows its buffer to a chunk's stated length before it reads the chunk, so a damaged
// length in a file of a few bytes costs gigabytes. Each chunk must fit in what is there.
static bool ChunksFit(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;  // not PNG: stb decides
    for (size_t at = 8; at + 8 <= size;) {
        const uint8_t* p = data + at;
        size_t length = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | p[3];
        if (size - at < 12 || length > size - at - 12) return false;
        if (std::memcmp(p + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return true;
}

// stb_image's JPEG reader writes past its table when a Huffman table lists more than 256 codes;
// every segment must fit in the file and every table in its segment.
static bool JpegTablesFit(const uint8_t* d, size_t n) {
    size_t start = 0;  // stb_image lets fill bytes come before the start marker
    while (start < n && d[start] == 0xFF) ++start;
    if (start == 0 || start >= n || d[start] != 0xD8) return true;  // not JPEG
    for (size_t at = start + 1; at + 4 <= n;) {
        if (d[at] != 0xFF || d[at + 1] == 0xFF) {  // entropy-coded data, fill bytes
            ++at;
            continue;
        }
        uint8_t marker = d[at + 1];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9) break;  // end of image
        size_t length = (size_t(d[at + 2]) << 8) | d[at + 3];
        if (length < 2 || length > n - at - 2) return false;
        if (marker == 0xC4)  // Huffman tables: a class and id byte, 16 counts, then the codes
            for (size_t p = at + 4, end = at + 2 + length; p < end;) {
                if (end - p < 17) return false;
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += d[p + i];
                if (codes > 256 || codes > end - p - 17) return false;
                p += 17 + codes;
            }
        at += 2 + length;
    }
    return true;
}

static void FlipRows(std::vector<uint8_t>& px, int w, int h) {
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &px[y * row];
        uint8_t* b = &px[(h - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

namespace {
// What DecodePng checks before it decodes: a size stb_image can read, every chunk and table
// inside the file, and a picture no larger than the app ever shows.
bool CheckBeforeDecoding(const uint8_t* data, size_t size, const std::string& what, int& w, int& h) {
    int n = 0;
    if (size > static_cast<size_t>(INT32_MAX)) {
        LogSink::Error("image " + what + ": file too large");
        return false;
    }
    if (!ChunksFit(data, size) || !JpegTablesFit(data, size)) {
        LogSink::Error("image " + what + ": damaged (a chunk or table runs past its end)");
        return false;
    }
    // The header's size is checked before anything is allocated: a damaged file could ask for
    // gigabytes. No picture of this app is larger than a tablet screen twice over.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n)) {
        LogSink::Error("image " + what + ": cannot decode (" + stbi_failure_reason() + ")");
        return false;
    }
    if (w > kMaxSide || h > kMaxSide || static_cast<size_t>(w) * h > kMaxPixels) {
        LogSink::Error("image " + what + ": " + std::to_string(w) + "x" + std::to_string(h) +
                       " is too large");
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        LogSink::Error("image " + path + ": cannot open");
        return false;
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return true;
}
}  // namespace

bool Image::DecodePng(const uint8_t* data, size_t size, Image& out, const std::string& what) {
    int w = 0, h = 0, n = 0;
    if (!CheckBeforeDecoding(data, size, what, w, h)) return false;
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) {
        LogSink::Error("image " + what + ": cannot decode (" + stbi_failure_reason() + ")");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    FlipRows(out.pixels, w, h);
    return true;
}

bool Image::ProbePng(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> bytes;
    return ReadFile(path, bytes) && CheckBeforeDecoding(bytes.data(), bytes.size(), path, width, height);
}

bool Image::LoadPng(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    return ReadFile(path, bytes) && DecodePng(bytes.data(), bytes.size(), out, path);
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    if (Empty()) return out;
    std::vector<uint8_t> flipped = pixels;
    FlipRows(flipped, width, height);
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, 4, flipped.data(), width * 4);
    return out;
}

bool Image::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes = EncodePng();
    if (bytes.empty()) {
        LogSink::Error("image " + path + ": nothing to save");
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        if (f) std::fclose(f);
        LogSink::Error("image " + path + ": cannot write");
        return false;
    }
    std::fclose(f);
    return true;
}
