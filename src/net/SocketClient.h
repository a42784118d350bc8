#pragma once
// The one TCP connection to the game server. Connect, read and write completions run on the
// client's own I/O worker threads; sends start on the caller's thread.
//
// Outgoing frame: [u16 length of the message minus 7][message], the message being
// [u8 0][u32 0][u16 protocol id][body]. Incoming frame: [u16 ignored][u16 body length L]
// [u32 ignored][u8 ignored][u16 protocol id][L bytes body]; all big-endian.
//
// The receive buffer only ever holds the one incomplete frame at the head of the stream:
// whole frames are cut straight out of the read buffer, so it never grows past the largest
// frame (11 + 65535 bytes).

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/SocketType.h"

namespace gyro {

class SocketClient {
public:
    static constexpr std::size_t MAX_READ = 81920;
    static constexpr std::size_t kHeadBytes = 4;      // ignored u16 and the body length
    static constexpr std::size_t kBodyHeadBytes = 7;  // u32, u8 and the protocol id
    static constexpr std::size_t kMaxFrame = kHeadBytes + kBodyHeadBytes + 65535;

    // What the connection reports. Called on I/O threads (connectStarted on the caller's).
    class Events {
    public:
        virtual ~Events() = default;
        virtual void onConnectStarted() {}
        // Before IsConnected() turns true: what it sets up is in place once the connection shows.
        virtual void onConnected() = 0;
        virtual void onDisconnected() = 0;
        // buffer is positioned at the body (the 7 body-head bytes already read).
        virtual void onFrame(std::uint16_t protoId, std::size_t length, Net::ByteBuffer& buffer) = 0;
    };

    explicit SocketClient(Events& events);
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    void Init();
    void SendConnect();
    void ConnectServer(const std::string& host, std::uint16_t port);
    bool IsConnected() const;
    void Close();
    void SendClose() { Close(); }
    void OnRemove();
    // Ends the current connection the way a lost one ends (DISCONNECT, the loss reported);
    // false when there was none.
    bool CloseAsLost();

    // False when the frame was dropped: not connected, no frame form, or the write queue
    // would pass its limit (Net::AppConst::WriteQueueBytes, fixed when the attempt starts).
    bool SendMessage(Net::ByteBuffer& buffer);
    bool SessionSend(const std::vector<std::uint8_t>& bytes) { return WriteMessage(bytes); }
    bool WriteMessage(const std::vector<std::uint8_t>& message);
    std::size_t queuedWriteBytes() const;

    // Frames the bytes of one completed read (called by the reading thread; tests and fuzzers
    // call it directly).
    void OnReceive(const std::uint8_t* bytes, std::size_t n);

    std::size_t RemainingBytes() const;
    std::size_t receiveBufferCapacity() const;
    SocketType type() const { return m_type.load(); }

private:
    struct Connection;

    void OnConnect(const std::shared_ptr<Connection>& conn);
    void startRead(const std::shared_ptr<Connection>& conn);
    void OnRead(const std::shared_ptr<Connection>& conn, std::size_t n, bool failed, const std::string& errorText);
    void OnReceivedMessage(std::span<const std::uint8_t> frameBody);
    void startWrite(const std::shared_ptr<Connection>& conn);
    void OnDisconnected(const std::shared_ptr<Connection>& conn);
    bool isCurrent(const std::shared_ptr<Connection>& conn) const;
    void ensureWorkers();

    struct Io;
    std::unique_ptr<Io> m_io;
    Events& m_events;

    mutable std::mutex m_clientLock;  // guards `client`
    std::shared_ptr<Connection> client;

    // The incomplete frame at the head of the stream. Each connection reads into a MAX_READ
    // buffer of its own, so a closing connection can never write into its successor's.
    mutable std::mutex m_receiveLock;
    std::vector<std::uint8_t> memStream;
    void receiveLocked(const std::uint8_t* bytes, std::size_t n);
    std::atomic<SocketType> m_type{SocketType::NON};
};

}  // namespace gyro
