#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct WebRequest {
    std::string url;             // http:// or https:// only
    double timeoutSeconds = 20;  // the whole transfer
    double connectTimeoutSeconds = 10;
    size_t maxBytes = 8 * 1024 * 1024;  // larger replies are aborted, not truncated
};

struct WebResponse {
    int status = 0;     // the HTTP status; 0 when no reply arrived
    std::string error;  // empty exactly when the request succeeded with a 2xx status
    std::string body;   // the bytes as received; text is whatever the server sent
    bool Ok() const { return error.empty(); }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
    }
};

struct WebTransfer;

// One request in flight. Copies share it; dropping every copy does not cancel it.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    // Main thread. The callback will not run after this, even if the reply is already queued.
    void Cancel();
    bool IsValid() const { return _transfer != nullptr; }
    bool IsDone() const;  // the callback has run, or the request was cancelled

private:
    friend class WebClient;
    explicit WebRequestHandle(std::shared_ptr<WebTransfer> t) : _transfer(std::move(t)) {}
    std::shared_ptr<WebTransfer> _transfer;
};

// HTTP(S) GET over libcurl. Transfers run on one worker thread (a curl multi handle, so slow
// servers do not hold up others); the callback runs on the main thread through MainThread, at
// the next drain after the reply is complete, and never at the call itself.
class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;
    static WebRequestHandle Get(WebRequest request, Callback done);
    static WebRequestHandle Get(std::string url, Callback done) {
        return Get(WebRequest{std::move(url)}, std::move(done));
    }
    // Cancels everything in flight and stops the worker; the next Get starts it again.
    static void Shutdown();
};
