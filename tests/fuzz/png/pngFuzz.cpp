/*
 * Feeds arbitrary bytes to the PNG decoder and aborts unless a decoded picture has four entries
 * per pixel: 2 by 3 needs 24.
 */
#include <cstdint>
#include <cstdlib>

#include "platform/core/Image.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (LogSink::SetConsoleEnabled(false), true);
    (void)quiet;
    Image img;
    if (Image::DecodePng(data, size, img, "fuzz.png") &&
        img.pixels.size() != size_t(img.width) * size_t(img.height) * 4)
        std::abort();
    return 0;
}
