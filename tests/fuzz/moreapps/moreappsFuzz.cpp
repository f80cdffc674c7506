// Every input goes to both readers of downloaded data: the catalogue parser (whose accepted icon
// names must all be plain file names) and the icon decoder (whose pictures must be bounded and
// resizable). A broken promise traps, so the fuzzer reports it like a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "moreapps/IconImage.h"
#include "moreapps/MoreAppData.h"
#include "platform/core/Log.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LogSink::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto catalogue = MoreAppData::Parse(text, "fuzz")) {
        Check(!catalogue->moreApps.empty() && catalogue->moreApps.size() <= MoreAppData::MaxEntries);
        for (const auto& app : catalogue->moreApps) {
            auto name = CacheNameOf(app.imageLink);
            Check(name.has_value());
            Check(!name->empty() && name->size() <= MaxCacheNameLength && name->front() != '.');
            for (char c : *name)
                Check(c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
    }
    if (auto image = IconImage::Decode(data, size, "fuzz")) {
        Check(image->width > 0 && image->height > 0);
        Check(image->width <= IconImage::MaxSide && image->height <= IconImage::MaxSide);
        Check(image->pixels.size() == static_cast<size_t>(image->width) * image->height * 4);
        Image icon = IconImage::Resize(*image, 16, 16);  // small, to keep each run quick
        Check(icon.width == 16 && icon.pixels.size() == 16 * 16 * 4);
    }
    return 0;
}
