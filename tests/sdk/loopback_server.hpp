#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests of the web client: it listens on a free
// port, answers each request on a thread of its own and closes the connection after the answer.
// Each path has a reply: a status, extra header lines, a body, a delay before answering, and
// optionally a body sent in pieces (chunked, or dripped slowly). Paths without a reply get 404.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sdk_test {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // "Name: value"
        int delay_ms = 0;                  // before the status line
        bool chunked = false;              // no Content-Length; the body in chunks
        int drip_ms = 0;                   // > 0: the body a few bytes at a time, this far apart
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void route(const std::string& path, Reply reply);
    std::string url(std::string_view path) const;
    int port() const { return port_; }
    // Requests seen for a path, and answers the client hung up on before they were whole.
    int requests(const std::string& path) const;
    int hung_up() const { return hung_up_; }

private:
    void accept_loop();
    void serve(int fd);
    // Waits, unless the server stops first; false when it stopped.
    bool pause(int ms);

    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> hung_up_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    std::map<std::string, Reply> routes_;
    std::map<std::string, int> counts_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

}  // namespace sdk_test
