#pragma once
#include <functional>
#include <optional>
#include <string>

// Hands a link to the desktop (xdg-open), the way a phone hands it to the browser, mail app or
// store. The URL is passed as one argument to an exec'd program, never through a shell, because
// later callers open addresses that come from a server. Only http(s), mailto: and market: are
// let through; market://details?... becomes the store's web page, as a desktop has no store app.
//
// With a recorder set, nothing is spawned: tests and headless runs see the final URL instead.
// Without one, nothing is spawned either when there is no display to show a browser on.
class UrlOpener {
public:
    using Recorder = std::function<void(const std::string& url)>;

    // True when the URL was accepted (and recorded or handed to xdg-open).
    static bool Open(const std::string& url);
    // The URL that would be opened, or nothing (with a log line) when it is refused.
    static std::optional<std::string> Resolve(const std::string& url);

    static void SetRecorder(Recorder recorder);  // an empty function spawns again
    static bool HasRecorder();
};
