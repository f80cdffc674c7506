#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.0 server on 127.0.0.1 for the web tests; one thread per connection.
//   /hello            200 "hello world"
//   /binary           200 the bytes 0..255
//   /missing          404
//   /slow?ms=N        200 "late" after N ms
//   /big?n=N          200 N bytes with a Content-Length
//   /stream?n=N       200 N bytes without a length, in small pieces
//   /redirect         302 to /hello
//   /redirect-file    302 to file:///etc/passwd
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int Requests() const { return _requests; }
    // A port on which nothing listens (bound once, then released).
    static int UnusedPort();

private:
    void Accept();
    void Serve(int fd);
    bool SleepMs(int ms);  // false when stopping

    int _listen = -1;
    int _port = 0;
    std::atomic<int> _requests{0};
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::condition_variable _wake;
    std::thread _acceptor;
    std::vector<std::thread> _workers;
};
