/*
 * Checks a link, turns store links into web ones and starts xdg-open with the result. Open runs
 * Resolve first and goes on only with the string it returns, which goes either to the recorder or
 * to Spawn. gMutex guards the recorder; the child process is waited for on its own thread, so Open
 * does not block until it ends.
 */
#include "platform/system/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace {
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?";

std::mutex gMutex;
UrlOpener::Recorder gRecorder;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// Blanks and control bytes never belong in a URL; a link carrying them is malformed or forged.
bool HasOnlyUrlCharacters(const std::string& s) {
    // unsigned char matters: as signed values, UTF-8 bytes from 0x80 up would be negative and be
    // caught by the <= 0x20 test.
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::optional<std::string> Refuse(const std::string& url, const char* why) {
    LogSink::Warning("UrlOpener: refused '" + url + "': " + why);
    return std::nullopt;
}

void Spawn(const std::string& url) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) {
        LogSink::Info("UrlOpener: no display, not opening " + url);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        LogSink::Error("UrlOpener: cannot start xdg-open for " + url + ": " + std::strerror(err));
        return;
    }
    // Reap it so no zombie is left; xdg-open returns as soon as the browser has the link.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
}  // namespace

std::optional<std::string> UrlOpener::Resolve(const std::string& url) {
    if (!HasOnlyUrlCharacters(url)) return Refuse(url, "blank or control character");
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
        size_t host = url.find("://") + 3;
        if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
            return Refuse(url, "no host");
        return url;
    }
    if (StartsWithNoCase(url, "mailto:")) {
        if (url.size() == 7) return Refuse(url, "no address");
        return url;
    }
    if (StartsWithNoCase(url, "market://details?")) {
        std::string query = url.substr(std::strlen("market://details?"));
        // The id has to come first; a query of 3 characters is a bare "id=". For "id=abc&hl=en"
        // the whole query is appended to kStorePage, which already ends in "?".
        if (query.rfind("id=", 0) != 0 || query.size() == 3) return Refuse(url, "no application id");
        return kStorePage + query;
    }
    return Refuse(url, "only http, https, mailto and market://details links are opened");
}

bool UrlOpener::Open(const std::string& url) {
    auto resolved = Resolve(url);
    if (!resolved) return false;
    Recorder recorder;
    {
        std::lock_guard lock(gMutex);
        // Copied so that it runs after the lock is released; a recorder that calls SetRecorder or
        // HasRecorder would otherwise deadlock on gMutex.
        recorder = gRecorder;
    }
    if (recorder)
        recorder(*resolved);
    else
        Spawn(*resolved);
    return true;
}

void UrlOpener::SetRecorder(Recorder recorder) {
    std::lock_guard lock(gMutex);
    gRecorder = std::move(recorder);
}

bool UrlOpener::HasRecorder() {
    std::lock_guard lock(gMutex);
    return static_cast<bool>(gRecorder);
}
