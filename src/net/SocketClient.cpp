/*
 * Runs the game's TCP connection on asio: resolve, connect, a chain of reads cut into frames, and
 * a queue of writes. ConnectServer makes a new Connection the current one; its handlers run on the
 * worker thread and drop out once isCurrent says it was replaced or closed. Bytes read go through
 * receiveLocked, which keeps an unfinished frame in memStream and passes whole ones to the Events
 * object. Sends are framed and queued by WriteMessage on the calling thread. m_type gates new
 * attempts, so Init or SendConnect has to set it before ConnectServer will act.
 */
#include "net/SocketClient.h"

#include <algorithm>
#include <cstring>

#include <asio.hpp>
#include <sys/socket.h>
#include <sys/time.h>

#include "net/AppConst.h"
#include "platform/log/Log.h"

namespace gyro {

using asio::ip::tcp;

// The guard keeps run() from returning while no operation is pending; without it the worker would
// end as soon as the context ran dry.
struct SocketClient::Io {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
    std::vector<std::thread> workers;
};

// Handlers hold it by shared_ptr, so the socket and the buffers that asio works on outlive a Close
// until the last pending handler has finished.
struct SocketClient::Connection {
    explicit Connection(asio::io_context& io) : socket(io), resolver(io), byteBuffer(MAX_READ, 0) {}
    tcp::socket socket;
    tcp::resolver resolver;
    std::mutex lock;  // the stream lock: every call on the socket holds it
    std::atomic<bool> connected{false};
    std::deque<std::vector<std::uint8_t>> writes;  // frames waiting; the front one is being written
    std::size_t writeBytes = 0;                    // bytes in `writes`
    std::size_t writeLimit = 0;                    // most bytes `writes` may hold
    std::atomic<bool> closed{false};               // read under the client lock, written under the stream lock
    std::vector<std::uint8_t> byteBuffer;          // the target of every read of this connection
};

namespace {
// One thread for every connection's reads and writes: the handlers of one socket never wait on
// each other's locks, and a stream is cut in the order it arrives.
constexpr int kWorkerThreads = 1;
constexpr int kTimeoutMs = 1000;

// Splits the milliseconds because tv_usec must stay below one million: 1000 ms gives 1 s and 0 us,
// and 1500 would give 1 s and 500000 us.
void setTimeouts(tcp::socket& s) {
    timeval tv{};
    tv.tv_sec = kTimeoutMs / 1000;
    tv.tv_usec = (kTimeoutMs % 1000) * 1000;
    ::setsockopt(s.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ::setsockopt(s.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}
}  // namespace

SocketClient::SocketClient(Events& events) : m_io(std::make_unique<Io>()), m_events(events) {}

// Handlers capture this, so the workers must be joined before any member goes away. Must not run
// on the worker thread itself, since a thread cannot join itself.
SocketClient::~SocketClient() {
    Close();
    m_io->guard.reset();
    m_io->context.stop();
    for (auto& t : m_io->workers)
        if (t.joinable()) t.join();
}

// Starts the worker on the first connection attempt; later attempts reuse it.
void SocketClient::ensureWorkers() {
    if (!m_io->workers.empty()) return;
    for (int i = 0; i < kWorkerThreads; ++i) m_io->workers.emplace_back([this] { m_io->context.run(); });
}

void SocketClient::Init() {
    {
        std::lock_guard lock(m_receiveLock);
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<std::uint8_t>().swap(memStream);
    }
    m_type = SocketType::INIT;
}

// Setting RECONNECTING first gets past the early return in ConnectServer, so the call takes effect
// even while connected, and the current connection is then replaced.
void SocketClient::SendConnect() {
    m_type = SocketType::RECONNECTING;
    ConnectServer(Net::AppConst::SocketAddress(), Net::AppConst::SocketPort());
}

// Does nothing in the states NON, CONNECTING and CONNECTED. Otherwise it returns once the name
// lookup is started, and the outcome shows later in m_type and the events.
void SocketClient::ConnectServer(const std::string& host, std::uint16_t port) {
    const SocketType t = m_type.load();
    if (t == SocketType::NON || t == SocketType::CONNECTING || t == SocketType::CONNECTED) return;
    try {
        if (host.empty()) throw std::runtime_error("no game server address is set (socketAddress)");
        ensureWorkers();
        auto conn = std::make_shared<Connection>(m_io->context);
        conn->writeLimit = Net::AppConst::WriteQueueBytes();
        {
            std::lock_guard lock(m_clientLock);
            if (client) {
                // Takes the stream lock inside the client lock. Code that holds a stream lock must
                // therefore not call isCurrent, which takes the client lock, or the two orders
                // could deadlock.
                std::lock_guard streamLock(client->lock);
                client->closed = true;
                asio::error_code ignored;
                client->socket.close(ignored);
                client->resolver.cancel();
            }
            client = conn;
        }
        m_type = SocketType::CONNECTING;
        // Before the attempt can complete, so that the check it schedules belongs to it.
        m_events.onConnectStarted();
        {
            // Asio does not run a completion handler inside the call that starts the operation, so
            // the handlers below can take this same lock.
            std::lock_guard streamLock(conn->lock);
            conn->resolver.async_resolve(
                host, std::to_string(port), [this, conn](const asio::error_code& ec, const tcp::resolver::results_type& results) {
                    // A superseded attempt must not write its ERROR over the state of the newer
                    // one.
                    if (!isCurrent(conn)) return;
                    if (ec) {
                        platform::log::errorf("connect failed: {}", ec.message());
                        m_type = SocketType::ERROR;
                        return;
                    }
                    std::lock_guard streamLock(conn->lock);
                    // Checked again under the stream lock, because Close may have run since
                    // isCurrent. async_connect opens the socket itself and would bring a closed
                    // connection back to life.
                    if (conn->closed) return;
                    asio::async_connect(conn->socket, results, [this, conn](const asio::error_code& cec, const tcp::endpoint&) {
                        if (!isCurrent(conn)) return;
                        if (cec) {
                            platform::log::errorf("connect failed: {}", cec.message());
                            m_type = SocketType::ERROR;
                            return;
                        }
                        OnConnect(conn);
                    });
                });
        }
    } catch (const std::exception& e) {
        // An empty host also ends here, before onConnectStarted, and the connection in use until
        // then is closed as well.
        Close();
        platform::log::error(e.what());
        m_type = SocketType::ERROR;
    }
}

bool SocketClient::isCurrent(const std::shared_ptr<Connection>& conn) const {
    std::lock_guard lock(m_clientLock);
    return client == conn && !conn->closed;
}

// Runs on the worker thread once the TCP connection stands, and makes it usable in a fixed order:
// socket options, empty receive buffer, event, connected flag, first read.
void SocketClient::OnConnect(const std::shared_ptr<Connection>& conn) {
    {
        std::lock_guard streamLock(conn->lock);
        if (conn->closed) return;
        asio::error_code ignored;
        // Small frames go out at once instead of waiting to be merged with later ones.
        conn->socket.set_option(tcp::no_delay(true), ignored);
        setTimeouts(conn->socket);
    }
    {
        std::lock_guard lock(m_receiveLock);
        memStream.clear();  // nothing of an earlier connection belongs to this stream
    }
    // The event (the manager's reset) runs before the connection shows as up: a caller that
    // sees IsConnected() and then sets that state must not have it reset behind its back.
    m_events.onConnected();
    {
        std::lock_guard streamLock(conn->lock);
        // onConnected ran without the lock, so the connection may have been closed in the
        // meantime.
        if (conn->closed) return;
        m_type = SocketType::CONNECTED;
        conn->connected = true;
    }
    startRead(conn);
}

// Takes the stream lock itself, so callers must not hold it. End of stream is passed on as a read
// of 0 bytes, and other errors as failed with their text.
void SocketClient::startRead(const std::shared_ptr<Connection>& conn) {
    std::lock_guard streamLock(conn->lock);
    if (conn->closed) return;
    conn->socket.async_read_some(asio::buffer(conn->byteBuffer.data(), MAX_READ),
                                 [this, conn](const asio::error_code& ec, std::size_t n) {
                                     const bool failed = ec && ec != asio::error::eof;
                                     OnRead(conn, ec == asio::error::eof ? 0 : n, failed, failed ? ec.message() : std::string());
                                 });
}

// Handles one finished read and starts the next, so at most one read per connection is pending.
// End of stream, a read error and an exception thrown by onFrame all end in OnDisconnected.
void SocketClient::OnRead(const std::shared_ptr<Connection>& conn, std::size_t n, bool failed, const std::string& errorText) {
    if (!isCurrent(conn)) return;  // a connection we closed ourselves: not a lost connection
    platform::log::debug("client.OnRead----->");
    try {
        if (failed) throw std::runtime_error(errorText);
        if (n < 1) {
            platform::log::error("client.bytesRead< 1");
            OnDisconnected(conn);
            return;
        }
        {
            std::lock_guard lock(m_receiveLock);
            // Checked again under the receive lock: Init or OnRemove may have emptied memStream
            // since the first check, and bytes of a closed connection must not get into it.
            if (!isCurrent(conn)) return;
            receiveLocked(conn->byteBuffer.data(), n);
        }
        startRead(conn);  // into the same buffer; only the n bytes a read reports are ever looked at
    } catch (const std::exception& e) {
        platform::log::error(std::string("OnRead error ") + e.what());
        OnDisconnected(conn);
    }
}

// Feeds bytes to the frame cutter without a socket. OnRead calls receiveLocked directly because it
// already holds the lock.
void SocketClient::OnReceive(const std::uint8_t* bytes, std::size_t n) {
    std::lock_guard lock(m_receiveLock);
    receiveLocked(bytes, n);
}

std::size_t SocketClient::RemainingBytes() const {
    std::lock_guard lock(m_receiveLock);
    return memStream.size();
}

std::size_t SocketClient::receiveBufferCapacity() const {
    std::lock_guard lock(m_receiveLock);
    return memStream.capacity();
}

// Cuts a byte stream into frames, whatever the read boundaries; the caller holds the receive lock,
// also while onFrame runs. On return memStream is empty or holds the start of one unfinished
// frame.
void SocketClient::receiveLocked(const std::uint8_t* bytes, std::size_t n) {
    std::span<const std::uint8_t> in(bytes, n);
    // Finish the frame left over from earlier reads, taking only the bytes it still needs.
    while (!memStream.empty() && !in.empty()) {
        // Aims for the head first, and for the whole frame once the head is there. Length bytes
        // 0x01 0x2C mean 300, so the frame takes kHeadBytes + kBodyHeadBytes + 300 bytes.
        std::size_t want = kHeadBytes;
        if (memStream.size() >= kHeadBytes) {
            want = kHeadBytes + kBodyHeadBytes + ((std::size_t{memStream[2]} << 8) | memStream[3]);
            memStream.reserve(want);  // exactly one frame, never the vector's doubling
        }
        const std::size_t take = std::min(want - memStream.size(), in.size());
        memStream.insert(memStream.end(), in.begin(), in.begin() + static_cast<std::ptrdiff_t>(take));
        in = in.subspan(take);
        // A head that has just been completed also reaches want, but want is then kHeadBytes: the
        // loop goes round again to work out the frame's full size.
        if (memStream.size() == want && want > kHeadBytes) {
            // The span points into memStream and is dead after the clear below.
            OnReceivedMessage(std::span<const std::uint8_t>(memStream).subspan(kHeadBytes));
            memStream.clear();
        }
    }
    // Still unfinished means the input is used up, and the assign further down would wipe the part
    // collected so far.
    if (!memStream.empty()) return;
    // Whole frames straight from the read.
    while (in.size() >= kHeadBytes + 1) {
        const std::size_t length = (std::size_t{in[2]} << 8) | in[3];
        // The loop condition keeps this subtraction from wrapping. An incomplete frame is left for
        // memStream.
        if (in.size() - kHeadBytes < length + kBodyHeadBytes) break;
        OnReceivedMessage(in.subspan(kHeadBytes, length + kBodyHeadBytes));
        in = in.subspan(kHeadBytes + kBodyHeadBytes + length);
    }
    // The tail has to be copied, since the next read overwrites the buffer it lies in.
    memStream.assign(in.begin(), in.end());
    if (memStream.capacity() > kMaxFrame) memStream.shrink_to_fit();
}

void SocketClient::OnReceivedMessage(std::span<const std::uint8_t> frameBody) {
    // The body's head (u32, u8, the big-endian protocol id) read in place; a frame always
    // holds it, since its length counts from after the head.
    Net::ByteBuffer buffer(Net::ByteBuffer::ViewTag{}, frameBody);
    buffer.Skip(kBodyHeadBytes);
    // Bytes 0x03 0xE9 give id 1001.
    const std::uint16_t protoId = static_cast<std::uint16_t>(frameBody[5] << 8 | frameBody[6]);
    m_events.onFrame(protoId, frameBody.size() - kBodyHeadBytes, buffer);
}

// The buffer is closed even when the message is refused, so a retry needs a new one.
bool SocketClient::SendMessage(Net::ByteBuffer& buffer) {
    const bool queued = WriteMessage(buffer.ToBytes());
    buffer.Close();
    return queued;
}

// Puts a two-byte big-endian length before the message and queues it. The length leaves out the
// body head: a message of kBodyHeadBytes + 300 bytes gets 0x01 0x2C. True means queued, not yet
// sent.
bool SocketClient::WriteMessage(const std::vector<std::uint8_t>& message) {
    // The first test also keeps the unsigned subtraction in the second from wrapping.
    if (message.size() < kBodyHeadBytes || message.size() - kBodyHeadBytes > 65535) {
        platform::log::errorf("WriteMessage: a message of {} bytes has no frame form; dropped", message.size());
        return false;
    }
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lock(m_clientLock);
        conn = client;
    }
    if (!conn || !conn->connected) {
        platform::log::error("client.connected----->>false");
        return false;
    }
    std::vector<std::uint8_t> frame;
    frame.reserve(message.size() + 2);
    const std::size_t length = message.size() - kBodyHeadBytes;
    frame.push_back(static_cast<std::uint8_t>(length >> 8));
    frame.push_back(static_cast<std::uint8_t>(length));
    frame.insert(frame.end(), message.begin(), message.end());
    bool start = false;
    {
        std::lock_guard streamLock(conn->lock);
        if (conn->closed) {
            platform::log::error("client.connected----->>false");
            return false;
        }
        // A peer that stops reading must not grow the client without end.
        if (conn->writeBytes + frame.size() > conn->writeLimit) {
            // Reaching the limit exactly is allowed: with a limit of 1000 and 900 bytes waiting, a
            // frame of 100 is queued and one of 101 refused.
            platform::log::errorf("send refused: {} bytes already wait to be written (limit {}); a frame of {} bytes is dropped",
                                  conn->writeBytes, conn->writeLimit, frame.size());
            return false;
        }
        conn->writeBytes += frame.size();
        // Appending to a deque does not move its elements, so the front frame stays put while asio
        // writes from it.
        conn->writes.push_back(std::move(frame));
        // With more than one frame queued a write is already under way, and its handler goes on to
        // the next.
        start = conn->writes.size() == 1;
    }
    // One write at a time, so frames of concurrent sends never interleave on the wire.
    if (start) startWrite(conn);
    return true;
}

// Counts the frame being written in full until its write completes; 0 without a connection.
std::size_t SocketClient::queuedWriteBytes() const {
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lock(m_clientLock);
        conn = client;
    }
    if (!conn) return 0;
    std::lock_guard streamLock(conn->lock);
    return conn->writeBytes;
}

void SocketClient::startWrite(const std::shared_ptr<Connection>& conn) {
    std::lock_guard streamLock(conn->lock);
    if (conn->closed || conn->writes.empty()) return;
    asio::async_write(conn->socket, asio::buffer(conn->writes.front()), [this, conn](const asio::error_code& ec, std::size_t) {
        bool more = false;
        {
            std::lock_guard streamLock(conn->lock);
            if (ec) {
                platform::log::error("OnWrite--->>>" + ec.message());
                // Emptying the queue lets the next WriteMessage find itself first and start a
                // write again. No event is raised here; a lost connection is reported by the read
                // side.
                conn->writes.clear();
                conn->writeBytes = 0;
                return;
            }
            conn->writeBytes -= conn->writes.front().size();
            conn->writes.pop_front();
            more = !conn->writes.empty();
        }
        // Called after the block because startWrite takes the stream lock itself.
        if (more) startWrite(conn);
    });
}

// The state is set before the event, so a handler that calls ConnectServer is not turned away by a
// leftover CONNECTED.
void SocketClient::OnDisconnected(const std::shared_ptr<Connection>& conn) {
    if (!isCurrent(conn)) return;
    m_type = SocketType::DISCONNECT;
    Close();
    m_events.onDisconnected();
}

// Ends the connection as a failed read would, with onDisconnected raised on the caller's thread;
// Close alone raises no event. An attempt that is still connecting counts too.
bool SocketClient::CloseAsLost() {
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lock(m_clientLock);
        conn = client;
    }
    if (!conn || !isCurrent(conn)) return false;
    OnDisconnected(conn);
    return true;
}

bool SocketClient::IsConnected() const {
    std::lock_guard lock(m_clientLock);
    return client && client->connected && !client->closed;
}

// Detaches the connection first, so that handlers woken by the closing find it no longer current
// and stay silent. m_type is left to the caller. The two locks are taken one after the other,
// never nested.
void SocketClient::Close() {
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lock(m_clientLock);
        conn.swap(client);
    }
    if (!conn) return;
    std::lock_guard streamLock(conn->lock);
    conn->closed = true;
    conn->connected = false;
    asio::error_code ignored;
    if (conn->socket.is_open()) {
        conn->socket.shutdown(tcp::socket::shutdown_both, ignored);
        conn->socket.close(ignored);
    }
    // Ends a name lookup still under way, when the socket is not open yet.
    conn->resolver.cancel();
}

// Closes first, so a read handler that then gets the receive lock sees the connection is gone and
// does not refill the stream.
void SocketClient::OnRemove() {
    Close();
    std::lock_guard lock(m_receiveLock);
    std::vector<std::uint8_t>().swap(memStream);
}

}  // namespace gyro
