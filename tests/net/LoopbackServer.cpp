/*
 * Runs all socket work on one background thread, while the test thread talks to it through posted
 * tasks and a few locked fields. Accepting and reading are chains in which each completed
 * operation starts the next, and an error ends the chain. Each new connection becomes the target
 * of sends and drops and empties the record of received bytes. Every change is announced on a
 * condition variable, which the two waiting calls use with a deadline.
 */
#include "LoopbackServer.h"

#include <algorithm>
#include <future>

namespace net_tests {

using asio::ip::tcp;

Bytes serverFrame(std::uint16_t protoId, const Bytes& body) {
    Bytes f(11 + body.size(), 0);
    // The length counts the body only, high byte first: 300 becomes 0x01, 0x2C. It has 16 bits, so
    // 65535 is the longest body it can describe.
    f[2] = static_cast<std::uint8_t>(body.size() >> 8);
    f[3] = static_cast<std::uint8_t>(body.size());
    f[9] = static_cast<std::uint8_t>(protoId >> 8);
    f[10] = static_cast<std::uint8_t>(protoId);
    std::copy(body.begin(), body.end(), f.begin() + 11);
    return f;
}

Bytes serverFrame(std::uint16_t protoId, const std::string& body) {
    return serverFrame(protoId, Bytes(body.begin(), body.end()));
}

LoopbackServer::LoopbackServer(bool reads) : m_reads(reads) {
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    m_acceptor.open(ep.protocol());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_acceptor.bind(ep);
    m_acceptor.listen();
    // Port 0 asked the system for a free port, so the real number is known only after binding. It
    // is stored before the thread starts and never changes, so port() needs no lock.
    m_port = m_acceptor.local_endpoint().port();
    // Queued before the thread starts, because run() returns at once when it has no work.
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

LoopbackServer::~LoopbackServer() {
    asio::post(m_io, [this] {
        asio::error_code ignored;
        m_acceptor.close(ignored);
        for (auto& s : m_all) s->close(ignored);
    });
    m_io.stop();
    // The handlers use the members through this, so the thread has to end before those are
    // destroyed.
    m_thread.join();
}

void LoopbackServer::accept() {
    // The handler holds a share of the socket, which keeps it alive until the accept completes.
    auto socket = std::make_shared<tcp::socket>(m_io);
    m_acceptor.async_accept(*socket, [this, socket](const asio::error_code& ec) {
        if (ec) return;
        {
            std::lock_guard lock(m_lock);
            m_latest = socket;
            // Keeps earlier connections open: without this reference, a replaced socket could be
            // closed as soon as its last handler let go of it.
            m_all.push_back(socket);
            m_received.clear();
            ++m_connections;
        }
        m_changed.notify_all();
        if (m_reads) read(socket);
        accept();
    });
}

void LoopbackServer::read(const std::shared_ptr<tcp::socket>& socket) {
    socket->async_read_some(asio::buffer(m_readBuffer), [this, socket](const asio::error_code& ec, std::size_t n) {
        if (ec) return;
        {
            std::lock_guard lock(m_lock);
            // Late bytes from a replaced connection are read but not recorded, so received() never
            // mixes two connections.
            if (socket == m_latest)
                m_received.insert(m_received.end(), m_readBuffer.begin(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
        }
        m_changed.notify_all();
        read(socket);
    });
}

int LoopbackServer::connections() const {
    std::lock_guard lock(m_lock);
    return m_connections;
}

bool LoopbackServer::waitForConnections(int n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_lock);
    // The condition is tested before sleeping, so a connection made before the call counts. At the
    // deadline the result is false.
    return m_changed.wait_for(lock, timeout, [&] { return m_connections >= n; });
}

Bytes LoopbackServer::received() const {
    std::lock_guard lock(m_lock);
    return m_received;
}

bool LoopbackServer::waitForReceived(std::size_t n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, timeout, [&] { return m_received.size() >= n; });
}

// Capturing by reference works because the call blocks until the task is done. For the same reason
// it must not be called on the server's own thread, which would wait for itself. With no
// connection yet, nothing is written.
void LoopbackServer::send(const Bytes& bytes) {
    std::promise<void> done;
    asio::post(m_io, [&] {
        std::shared_ptr<tcp::socket> s;
        {
            std::lock_guard lock(m_lock);
            // Takes its own reference and lets the lock go, so a slow write doesn't hold up the
            // test's other calls.
            s = m_latest;
        }
        asio::error_code ignored;
        if (s) asio::write(*s, asio::buffer(bytes), ignored);
        done.set_value();
    });
    done.get_future().wait();
}

void LoopbackServer::dropClient() {
    std::promise<void> done;
    asio::post(m_io, [&] {
        std::lock_guard lock(m_lock);
        asio::error_code ignored;
        if (m_latest) {
            // The closed socket stays the latest one until the client reconnects, so a send in
            // between fails quietly.
            m_latest->shutdown(tcp::socket::shutdown_both, ignored);
            m_latest->close(ignored);
        }
        done.set_value();
    });
    done.get_future().wait();
}

std::uint16_t closedPort() {
    asio::io_context io;
    tcp::acceptor a(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return a.local_endpoint().port();
}

}  // namespace net_tests
