#include "loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace sdk_test {

namespace {

bool send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop drops what went and goes on.
        // MSG_NOSIGNAL makes a client that hung up an error here instead of a SIGPIPE that would
        // end the process.
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

const char* reason_of(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_fd_, 16) != 0 || ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the mutex keeps a thread in pause() from missing the wake-up
        // between its check and its sleep. The lock must be released before the joins, because the
        // threads take it too.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_.notify_all();
    // The acceptor goes first: once it has ended, nothing adds to workers_ and the list can be
    // walked without the lock.
    acceptor_.join();
    for (auto& w : workers_) w.join();
    ::close(listen_fd_);
}

void LoopbackServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

bool LoopbackServer::pause(int ms) {
    std::unique_lock lock(mutex_);
    // True when the whole time passed, false when the server is stopping. The wait releases the
    // mutex, so other requests carry on meanwhile.
    return !stopping_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void LoopbackServer::accept_loop() {
    while (!stop_) {
        pollfd p{listen_fd_, POLLIN, 0};
        // The 20 ms limit brings the loop back to check stop_ even when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the head, or about 64 KB; a request body is not waited
    // for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (stop_ || ::poll(&p, 1, 20) < 0) break;
        if (!(p.revents & POLLIN)) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::string path;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving "/a". A query string stays part of
    // the path and so of the route key.
    if (auto a = request.find(' '); a != std::string::npos)
        if (auto b = request.find(' ', a + 1); b != std::string::npos) path = request.substr(a + 1, b - a - 1);
    Reply reply{404, "not here", {}, 0, false, 0};
    {
        std::lock_guard lock(mutex_);
        // Counted before any delay, so requests() already includes a request whose reply is still
        // pending.
        ++counts_[path];
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    if (reply.delay_ms > 0 && !pause(reply.delay_ms)) {
        ::close(fd);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason_of(reply.status) + "\r\n";
    head += reply.chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (auto& h : reply.headers) head += h + "\r\n";
    head += "Connection: close\r\n\r\n";
    bool whole = send_all(fd, head);
    // A dripped body of 40 bytes goes out as 16, 16 and 8, with a pause after each piece.
    const std::size_t piece = reply.drip_ms > 0 ? 16 : 4096;
    for (std::size_t at = 0; whole && at < reply.body.size(); at += piece) {
        std::string_view part = std::string_view(reply.body).substr(at, piece);
        if (reply.chunked) {
            char size[16];
            // Chunk sizes are hexadecimal: a 16-byte piece is announced as "10".
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            whole = send_all(fd, size) && send_all(fd, part) && send_all(fd, "\r\n");
        } else {
            whole = send_all(fd, part);
        }
        if (whole && reply.drip_ms > 0 && !pause(reply.drip_ms)) break;
    }
    if (whole && reply.chunked) whole = send_all(fd, "0\r\n\r\n");
    // Counts replies cut off by a failed send, not those abandoned because the server is stopping.
    if (!whole) ++hung_up_;
    ::close(fd);
}

}  // namespace sdk_test
