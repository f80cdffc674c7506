#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cross-promotion catalogue as the server sends it: { "moreApps": [ { "imageLink": ...,
// "storeLink": ... }, ... ] }, other fields ignored, a missing field read as empty. It comes from
// the network, so it is read defensively: bounded in size and entries, and an entry whose icon
// name could not be a plain file name of the cache folder is dropped with a log line.
struct MoreAppData {
    struct MoreApp {
        std::string imageLink;
        std::string storeLink;
    };
    std::vector<MoreApp> moreApps;

    static constexpr size_t MaxBytes = 256 * 1024;
    static constexpr size_t MaxEntries = 100;

    // Nothing (with a log line naming `what`) when the text does not parse or no usable entry
    // is left: an empty catalogue is not a catalogue.
    static std::optional<MoreAppData> Parse(std::string_view text, const std::string& what);
};

// The cache file name of an icon link: the text after its last "/". Refused (nothing) when that
// could not be a plain file name inside the cache folder: empty, ".", "..", a leading dot, a
// backslash, NUL or any control character, or longer than MaxCacheNameLength. The same
// function serves the download, the cache check and the icon load, so they always agree.
std::optional<std::string> CacheNameOf(std::string_view link);
constexpr size_t MaxCacheNameLength = 200;

// Downloaded text made safe for a log line: control characters as "?", cut after 80 bytes.
std::string Printable(std::string_view s);
