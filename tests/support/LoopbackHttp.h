#pragma once
// Test web servers on 127.0.0.1 with a full accept queue.
//
// httplib listens with a backlog of 5. A frame's worth of downloads started together
// overflows it whenever the server's accept thread waits for a core, and the kernel drops
// each handshake that does not fit: that request then waits seconds for retransmissions,
// up to the client's deadline on a busy machine.

#include <httplib.h>
#include <memory>
#include <sys/socket.h>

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

}  // namespace testing_support
