#pragma once
// Test web servers on 127.0.0.1 with a full accept queue, and their accept loop's thread.
//
// httplib listens with a backlog of 5. A frame's worth of downloads started together
// overflows it whenever the server's accept thread waits for a core, and the kernel drops
// each handshake that does not fit: that request then waits seconds for retransmissions,
// up to the client's deadline on a busy machine.

#include <httplib.h>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

#include "support/WaitFor.h"

namespace testing_support {

// Binds `server` to an ephemeral port of 127.0.0.1; the port, or -1 when binding failed.
inline int bindLoopback(httplib::Server& server) {
    auto listening = std::make_shared<int>(-1);
    server.set_socket_options([listening](int sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = sock;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // Listening again on a listening socket only resizes its queue.
    if (port > 0 && *listening >= 0) ::listen(*listening, SOMAXCONN);
    return port;
}

// A test web server's accept loop, on a thread of its own from start() to stop(). Declared
// after what the server's handlers use, or stopped in its owner's destructor, so no request is
// answered with a half-destroyed owner.
class LoopbackHttpThread {
public:
    LoopbackHttpThread() = default;
    LoopbackHttpThread(const LoopbackHttpThread&) = delete;
    LoopbackHttpThread& operator=(const LoopbackHttpThread&) = delete;
    ~LoopbackHttpThread() { stop(); }

    // Binds `server` to 127.0.0.1 (bindLoopback) and serves on it until stop(); the port.
    // Throws when the loop has not started within waitFor's deadline.
    int start(httplib::Server& server) {
        m_server = &server;
        const int port = bindLoopback(server);
        m_thread = std::thread([&server] { server.listen_after_bind(); });
        // stop() before the loop runs would leave it listening for ever.
        if (!waitFor([&server] { return server.is_running(); }))
            throw std::runtime_error("the loopback web server did not start");
        return port;
    }

    // Ends the loop and waits for its thread; nothing when it was not started. A loop still
    // starting (start() gave up waiting for it) is given waitFor's deadline again first: stopped
    // before it runs, it would listen for ever and the join would not return.
    void stop() {
        if (!m_thread.joinable()) return;
        waitFor([this] { return m_server->is_running(); });
        m_server->stop();
        m_thread.join();
    }

private:
    httplib::Server* m_server = nullptr;
    std::thread m_thread;
};

}  // namespace testing_support
