#pragma once
// A game server on 127.0.0.1 for tests: accepts connections on an ephemeral port, records
// what the latest connection sent and writes raw bytes to it.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

namespace net_tests {

using Bytes = std::vector<std::uint8_t>;

// A server-to-client frame: [u16 0][u16 L][u32 0][u8 0][u16 id][body].
Bytes serverFrame(std::uint16_t protoId, const std::string& body);
Bytes serverFrame(std::uint16_t protoId, const Bytes& body);

class LoopbackServer {
public:
    // A server that does not read leaves everything the client sends in the kernel's buffers.
    explicit LoopbackServer(bool reads = true);
    ~LoopbackServer();

    std::uint16_t port() const { return m_port; }
    int connections() const;
    // Deadlines as generous as the fixture's pump: the server's thread lags on a loaded machine.
    bool waitForConnections(int n, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Bytes the latest connection has sent so far.
    Bytes received() const;
    bool waitForReceived(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Writes to the latest connection and returns once the bytes are handed to the kernel.
    void send(const Bytes& bytes);
    // Closes the latest connection from the server side.
    void dropClient();

private:
    void accept();
    void read(const std::shared_ptr<asio::ip::tcp::socket>& socket);

    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor{m_io};
    std::uint16_t m_port = 0;
    bool m_reads = true;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::shared_ptr<asio::ip::tcp::socket> m_latest;
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> m_all;
    int m_connections = 0;
    Bytes m_received;
    std::array<std::uint8_t, 65536> m_readBuffer{};
};

// A port on 127.0.0.1 that nothing listens on (bound and released).
std::uint16_t closedPort();

}  // namespace net_tests
