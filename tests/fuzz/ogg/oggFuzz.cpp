/*
 * Feeds arbitrary bytes to the Ogg decoder and aborts unless success yields whole sample frames
 * and failure yields an error text.
 */
#include <cstdint>
#include <cstdlib>

#include "platform/audio/AudioDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedAudio out;
    bool ok = DecodeOgg(data, size, out);
    if (ok && (out.channels < 1 || out.frequency < 1000 || out.samples.empty() ||
               out.samples.size() % size_t(out.channels) != 0))
        std::abort();
    if (!ok && out.error.empty()) std::abort();
    return 0;
}
