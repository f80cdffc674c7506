/*
 * A small HTTP server for tests, reachable only from this machine. The constructor opens a socket
 * and starts an acceptor thread, which hands each connection to a worker running Serve; that reads
 * the request head, picks a canned reply by path and closes the connection. The _stop flag and
 * _wake end the loops and sleeps, while _mutex guards the worker list and the wait.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {
int Listen(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, which makes the kernel pick a free one; getsockname then reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0)
        std::abort();
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (size limit, cancel)
        sent += static_cast<size_t>(n);
    }
}

int QueryNumber(const std::string& target, const char* key) {
    size_t at = target.find(std::string(key) + "=");
    // Skips the key and its "=". In "/slow?ms=250" the key is found at 6, so the number is read
    // from 6 + 2 + 1 = 9. A missing key gives 0.
    return at == std::string::npos ? 0
                                   : std::atoi(target.c_str() + at + std::char_traits<char>::length(key) + 1);
}

std::string Reply(int status, const std::string& body, const std::string& extra = "",
                  bool withLength = true) {
    // extra must hold complete header lines, each with its own line end. Without a length the
    // client learns where the body ends only from the close.
    std::string head =
        "HTTP/1.0 " + std::to_string(status) + (status < 300 ? " OK" : " Other") + "\r\n" + extra;
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "Connection: close\r\n\r\n" + body;
}
}  // namespace

LocalHttpServer::LocalHttpServer() {
    _listen = Listen(&_port);
    _acceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
    _stop = true;
    _wake.notify_all();
    // The acceptor is joined first because it is the one that adds workers; after that the list
    // can be walked without the lock.
    _acceptor.join();
    for (auto& w : _workers) w.join();
    ::close(_listen);
}

int LocalHttpServer::UnusedPort() {
    int port = 0;
    ::close(Listen(&port));
    return port;
}

void LocalHttpServer::Accept() {
    while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        // Waits at most 50 ms, so that _stop is looked at again even when no client comes.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        _workers.emplace_back([this, fd] { Serve(fd); });
    }
}

bool LocalHttpServer::SleepMs(int ms) {
    std::unique_lock lock(_mutex);
    // wait_for returns the state of _stop, so the result is true when the full time passed and
    // false when the server is stopping.
    return !_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _stop.load(); });
}

void LocalHttpServer::Serve(int fd) {
    std::string request;
    char buf[4096];
    // The head may arrive in pieces, so reading goes on to the blank line that ends it, or until
    // the client stops sending.
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    ++_requests;
    size_t sp = request.find(' ');
    // For "GET /hello HTTP/1.0" the first space is at 3 and the next at 10, giving the 6
    // characters of "/hello".
    std::string target =
        sp == std::string::npos ? "" : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    std::string path = target.substr(0, target.find('?'));

    if (path == "/hello") {
        SendAll(fd, Reply(200, "hello world", "Content-Type: text/plain\r\n"));
    } else if (path == "/binary") {
        std::string bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
        SendAll(fd, Reply(200, bytes));
    } else if (path == "/slow") {
        // Sends nothing when the server stops during the wait.
        if (SleepMs(QueryNumber(target, "ms"))) SendAll(fd, Reply(200, "late"));
    } else if (path == "/big") {
        SendAll(fd, Reply(200, std::string(QueryNumber(target, "n"), 'x')));
    } else if (path == "/stream") {
        SendAll(fd, Reply(200, "", "", false));
        // With n=2500 this sends 1000, 1000 and 500 bytes, and a stopping server breaks off in
        // between.
        for (int left = QueryNumber(target, "n"); left > 0 && !_stop; left -= 1000)
            SendAll(fd, std::string(std::min(left, 1000), 'y'));
    } else if (path == "/redirect") {
        SendAll(fd, Reply(302, "", "Location: /hello\r\n"));
    } else if (path == "/redirect-file") {
        SendAll(fd, Reply(302, "", "Location: file:///etc/passwd\r\n"));
    } else {
        SendAll(fd, Reply(404, "not here"));
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}
