#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A catalogue server for the tests on 127.0.0.1 and an ephemeral port, one thread per
// connection, stopped (and joined) by its destructor. Each path answers as scripted.
class CatalogueServer {
public:
    struct Reply {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        int delayMs = 0;         // before anything is sent
        bool truncated = false;  // announces the full length, sends half, hangs up
    };
    CatalogueServer();
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;

    void Set(const std::string& path, Reply reply);
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Paths asked for so far, in order.
    std::vector<std::string> Requests() const;
    int Count(const std::string& path) const;
    void ClearRequests();

private:
    void Accept();
    void Serve(int fd);

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::vector<std::string> _requests;
    std::thread _acceptor;
    std::vector<std::thread> _workers;
};
