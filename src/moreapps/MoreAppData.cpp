/*
 * Turns the downloaded or cached catalogue text into a bounded list of entries, each with an icon
 * link that yields a usable cache file name. Parse checks size, then syntax, then each entry
 * through CacheNameOf. Printable cleans link text for the log.
 */
#include "moreapps/MoreAppData.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

std::optional<std::string> CacheNameOf(std::string_view link) {
    size_t slash = link.rfind('/');
    // A link ending in "a/cat.png" gives "cat.png"; one ending in "/" gives an empty name, which
    // the next check refuses.
    std::string_view name = slash == std::string_view::npos ? link : link.substr(slash + 1);
    if (name.empty() || name.size() > MaxCacheNameLength || name.front() == '.') return std::nullopt;
    for (char c : name) {
        // Plain char may be signed: without the cast, UTF-8 bytes from 0x80 up would compare as
        // negative and be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') return std::nullopt;
    }
    return std::string(name);
}

std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 80)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    if (s.size() > 80) out += "...";
    return out;
}

std::optional<MoreAppData> MoreAppData::Parse(std::string_view text, const std::string& what) {
    // Tested before parsing, so an oversized text costs no parser memory.
    if (text.size() > MaxBytes) {
        LogSink::Warning("More apps: " + what + " is " + std::to_string(text.size()) + " bytes, more than " +
                         std::to_string(MaxBytes) + "; ignored");
        return std::nullopt;
    }
    std::string error;
    Json doc = Json::Parse(text, &error);
    if (!error.empty() || !doc.IsObject()) {
        LogSink::Warning("More apps: " + what + " is not a catalogue (" +
                         (error.empty() ? "not an object" : error) + ")");
        return std::nullopt;
    }
    const Json& list = doc["moreApps"];
    MoreAppData data;
    for (const Json& e : list.Items()) {
        // Counts kept entries, not dropped ones: after 100 good entries, the next one of either
        // kind ends the loop.
        if (data.moreApps.size() >= MaxEntries) {
            LogSink::Warning("More apps: " + what + " has more than " + std::to_string(MaxEntries) +
                             " entries; the rest are ignored");
            break;
        }
        MoreApp app;
        if (e.IsObject()) {
            if (e["imageLink"].IsString()) app.imageLink = e["imageLink"].AsString();
            if (e["storeLink"].IsString()) app.storeLink = e["storeLink"].AsString();
        }
        // An entry that is not an object, or has no string imageLink, still has an empty link here
        // and is dropped too. An empty storeLink is kept.
        if (!CacheNameOf(app.imageLink)) {
            LogSink::Warning("More apps: " + what + ": line " + std::to_string(e.Line()) +
                             ": the icon link \"" + Printable(app.imageLink) +
                             "\" has no usable file name; the entry is dropped");
            continue;
        }
        data.moreApps.push_back(std::move(app));
    }
    LogSink::Info(std::to_string(data.moreApps.size()));
    if (data.moreApps.empty()) {
        LogSink::Warning("More apps: " + what + " has no entries");
        return std::nullopt;
    }
    return data;
}
