/*
 * Answers HTTP requests from a table of scripted replies and logs each path asked for. An acceptor
 * thread hands every connection to a worker, which reads one request, looks up its reply, sends it
 * and hangs up. The table and the log are shared with the test thread under _mutex, while _stop
 * ends the loops of both kinds of thread.
 */
#include "CatalogueServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

CatalogueServer::CatalogueServer() {
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname reads it back before the acceptor
    // starts.
    addr.sin_port = 0;
    ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_listen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    _acceptor = std::thread([this] { Accept(); });
}

CatalogueServer::~CatalogueServer() {
    _stop = true;
    ::shutdown(_listen, SHUT_RDWR);
    ::close(_listen);
    // The acceptor goes first because it alone adds to _workers. No lock is held here, since a
    // worker may still need _mutex to finish.
    _acceptor.join();
    for (std::thread& t : _workers) t.join();
}

void CatalogueServer::Set(const std::string& path, Reply reply) {
    std::lock_guard lock(_mutex);
    _replies[path] = std::move(reply);
}

std::vector<std::string> CatalogueServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int CatalogueServer::Count(const std::string& path) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count(_requests.begin(), _requests.end(), path));
}

void CatalogueServer::ClearRequests() {
    std::lock_guard lock(_mutex);
    _requests.clear();
}

void CatalogueServer::Accept() {
    while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        // The 50 ms limit lets the loop look at _stop again when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(_listen, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        _workers.emplace_back([this, fd] { Serve(fd); });
    }
}

void CatalogueServer::Serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (_stop || ::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    std::string path;
    // For "GET /icons/cow.png HTTP/1.1" the spaces sit at 3 and 18, giving 14 characters from
    // index 4. Without a space the path stays empty.
    if (size_t sp = request.find(' '); sp != std::string::npos)
        path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    Reply reply{404, "text/plain", "not here"};
    {
        // Logged before any byte is sent, so a client holding its reply is already in the log. The
        // copy frees the lock before the delay.
        std::lock_guard lock(_mutex);
        _requests.push_back(path);
        if (auto it = _replies.find(path); it != _replies.end()) reply = it->second;
    }
    // A slow reply still ends when the server stops, so a test never waits on it.
    for (int waited = 0; waited < reply.delayMs && !_stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string head =
        "HTTP/1.0 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
        "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    // Content-Length above keeps the full size: a 402-byte body is announced as 402 but only 201
    // are sent.
    std::string body = reply.truncated ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
    std::string all = head + body;
    for (size_t sent = 0; sent < all.size() && !_stop;) {
        // MSG_NOSIGNAL turns a client that hung up early into an error return instead of a SIGPIPE
        // that would end the test process.
        ssize_t n = ::send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::close(fd);
}
