#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioDecoding.h"

namespace {
// libvorbisfile reads through callbacks; the clip is already in memory.
struct MemoryStream {
    const uint8_t* bytes;
    size_t size;
    size_t pos = 0;
};

size_t Read(void* dst, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (s->size - s->pos) / size);
    std::memcpy(dst, s->bytes + s->pos, n * size);
    s->pos += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(s->pos)
                                            : ogg_int64_t(s->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(s->size)) return -1;
    s->pos = size_t(to);
    return 0;
}

long Tell(void* source) {
    return long(static_cast<MemoryStream*>(source)->pos);
}

// Sounds here are short effects and voice lines; anything longer than this is not a clip.
constexpr size_t kMaxSamples = size_t(48000) * 2 * 600;
}  // namespace

bool DecodeOgg(const uint8_t* bytes, size_t size, DecodedAudio& out) {
    MemoryStream stream{bytes, size};
    OggVorbis_File vf;
    ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) {
        ov_clear(&vf);  // a failed open can keep what it read of the headers
        return out.error = "not a readable Ogg Vorbis stream", false;
    }
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};

    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 192000)
        return out.error = "unsupported channel count or sample rate", false;
    const int channels = info->channels;
    const long rate = info->rate;

    std::vector<int16_t> samples;
    char buffer[8192];
    int section = 0;
    for (;;) {
        long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        // A damaged clip is refused whole rather than played with a click or a gap in it.
        if (got < 0) return out.error = "damaged Ogg Vorbis stream", false;
        // A chained stream may change its layout; a clip has one.
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate)
            return out.error = "Ogg Vorbis stream changes its channels or rate", false;
        if (samples.size() + size_t(got) / 2 > kMaxSamples)
            return out.error = "longer than a clip may be", false;
        size_t at = samples.size();
        samples.resize(at + size_t(got) / 2);
        std::memcpy(samples.data() + at, buffer, size_t(got) / 2 * 2);
    }
    samples.resize(samples.size() - samples.size() % size_t(channels));
    if (samples.empty()) return out.error = "no samples", false;
    out.samples = std::move(samples);
    out.channels = channels;
    out.frequency = int(rate);
    return true;
}
