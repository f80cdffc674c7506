/*
 * Fetches http and https URLs on one background thread and answers on the main thread. Get wraps
 * the request in a shared WebTransfer and queues it; the worker's loop starts it in a curl multi
 * handle, gathers the body through OnData and passes the outcome to Deliver, which posts the
 * callback. The worker is created on first use and joined by Shutdown, which also runs at exit.
 * Cancel drops the callback, sets a flag and wakes the loop, where the worker frees the curl
 * handle.
 */
#include "platform/system/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

// curl keeps raw pointers to this object, so a shared_ptr to it must stay in the worker's active
// list until Stop.
struct WebTransfer {
    WebRequest request;
    WebClient::Callback callback;  // main thread only
    bool done = false;             // main thread only
    std::atomic<bool> cancelled{false};
    // Worker only, until the reply is posted.
    WebResponse response;
    // An abort from OnData looks the same to curl whatever its cause; this flag lets Finish name
    // the size limit.
    bool tooLarge = false;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
using TransferPtr = std::shared_ptr<WebTransfer>;

void Deliver(TransferPtr t) {
    MainThread::Post([t] {
        if (t->cancelled || t->done) return;
        // Set before the callback runs, so that a Cancel called from inside it returns at once.
        t->done = true;
        auto callback = std::move(t->callback);
        if (callback) callback(t->response);
    });
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    size_t n = size * count;
    if (t->cancelled) return 0;
    // With maxBytes 1000 and 900 held, a chunk of 200 makes 1100 and aborts; a body of exactly
    // 1000 passes.
    if (t->response.body.size() + n > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// OnData runs only when bytes arrive; this lets a cancel stop a transfer that is stalled or still
// connecting.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebTransfer*>(user)->cancelled ? 1 : 0;
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // Ends a poll in progress, so join need not wait out its timeout; _multi is freed only
        // once the thread has gone.
        curl_multi_wakeup(_multi);
        _thread.join();
        curl_multi_cleanup(_multi);
    }
    void Add(TransferPtr t) {
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(t));
        }
        Wake();
    }
    void Wake() { curl_multi_wakeup(_multi); }

private:
    void Run() {
        std::vector<TransferPtr> active;
        for (;;) {
            std::vector<TransferPtr> incoming;
            {
                std::lock_guard lock(_mutex);
                if (_stop) break;
                incoming.swap(_incoming);
            }
            for (auto& t : incoming)
                if (Start(*t)) active.push_back(t);
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [&](auto& t) { return t->easy == msg->easy_handle; });
                if (it == active.end()) continue;
                // Order matters: Finish needs the live handle and msg, and both are invalid once
                // Stop removes it. Deliver copies the pointer, so the transfer outlives the erase.
                Finish(**it, msg->data.result);
                Deliver(*it);
                Stop(**it);
                active.erase(it);
            }
            // Cancelled transfers are dropped at once rather than left to time out.
            std::erase_if(active, [this](auto& t) {
                if (!t->cancelled) return false;
                Stop(*t);
                return true;
            });
            // Sleeps up to one second, less when a socket is ready or Wake is called; a wake that
            // comes before the poll makes it return at once.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        std::lock_guard lock(_mutex);
        // Transfers still open at shutdown end without a callback. Those from _incoming were never
        // started and have no handle to stop.
        for (auto* list : {&active, &_incoming})
            for (auto& t : *list) {
                t->cancelled = true;
                if (t->easy) Stop(*t);
            }
    }

    bool Start(WebTransfer& t) {
        if (t.cancelled) return false;
        CURL* e = t.easy = curl_easy_init();
        const WebRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // IsWebUrl sees only the first URL; this holds redirects to the same two schemes.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "toyphone/1.0");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_multi_add_handle(_multi, e);
        return true;
    }

    void Finish(WebTransfer& t, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        WebResponse& out = t.response;
        out.status = static_cast<int>(status);
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            out.error = "reply larger than " + std::to_string(t.request.maxBytes) + " bytes";
        } else if (result != CURLE_OK) {
            out.error = *t.errorText ? t.errorText : curl_easy_strerror(result);
        } else if (status < 200 || status > 299) {
            out.error = "HTTP status " + std::to_string(status);
        }
        // A 200 cut off midway has its partial body cleared so that it cannot pass for a whole
        // one; a 404 keeps its body.
        if (!out.error.empty() && out.status >= 200 && out.status <= 299) out.body.clear();
    }

    void Stop(WebTransfer& t) {
        curl_multi_remove_handle(_multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    CURLM* _multi = nullptr;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<TransferPtr> _incoming;
    bool _stop = false;
};

std::mutex gWorkerMutex;
std::unique_ptr<Worker> gWorker;

Worker& TheWorker() {
    std::lock_guard lock(gWorkerMutex);
    if (!gWorker) {
        gWorker = std::make_unique<Worker>();
        // Registered after MainThread's queue exists, so this runs before that queue is torn
        // down and a late reply can never be posted into a destroyed queue.
        static bool registered = (std::atexit(WebClient::Shutdown), true);
        (void)registered;
    }
    return *gWorker;
}

bool IsWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}
}  // namespace

void WebRequestHandle::Cancel() {
    if (!_transfer || _transfer->done) return;
    _transfer->cancelled = true;
    _transfer->callback = nullptr;  // let go of whatever it captured now, not when the reply lands
    // Holding the lock keeps Shutdown from taking the worker away between the test and Wake.
    std::lock_guard lock(gWorkerMutex);
    if (gWorker) gWorker->Wake();
}

bool WebRequestHandle::IsDone() const {
    return _transfer && (_transfer->done || _transfer->cancelled);
}

WebRequestHandle WebClient::Get(WebRequest request, Callback done) {
    auto t = std::make_shared<WebTransfer>();
    t->request = std::move(request);
    t->callback = std::move(done);
    if (!IsWebUrl(t->request.url)) {
        LogSink::Warning("WebClient: refused '" + t->request.url + "': only http and https are fetched");
        t->response.error = "unsupported URL: " + t->request.url;
        Deliver(t);
        return WebRequestHandle(t);
    }
    TheWorker().Add(t);
    return WebRequestHandle(t);
}

void WebClient::Shutdown() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(gWorkerMutex);
        // Taken out under the lock but destroyed after it, so the join does not hold up a Cancel
        // waiting for gWorkerMutex. A later Get would start a new worker.
        worker = std::move(gWorker);
    }
    worker.reset();  // joins; replies already posted still arrive unless cancelled
}
