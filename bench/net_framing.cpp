// Incoming framing from a loopback server: 64-byte bodies, batches of 4096 frames.
//   BM_RawLoopback        a plain blocking socket reading the same bytes (the ceiling)
//   BM_Framing            SocketClient cutting frames, handing each to a counter
//   BM_RawStream          a plain socket reading a continuous stream of batches (the ceiling
//                         of a steady stream, where request and answer do not take turns)
//   BM_FramingStream      SocketClient cutting the same continuous stream: the goal is 70 %
//                         of BM_RawStream, measured side by side in one run
//   BM_FramingDispatch    NetManager: framing, protocol lookup, protobuf decode and the
//                         per-message receive log line (console off)
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <asio.hpp>
#include <benchmark/benchmark.h>

#include "net/NetManager.h"
#include "net/ProtoDic.h"
#include "net/SocketClient.h"
#include "net/proto/NetMessages.pb.h"
#include "platform/log/Log.h"

namespace {

using asio::ip::tcp;
constexpr int kFrames = 4096;
constexpr std::size_t kBody = 64;

std::vector<std::uint8_t> makeBatch() {
    gyro::netmsg::Echo e;
    e.set_seq(1);
    e.set_payload(std::string(kBody - 4, 'p'));  // 2 + 2 bytes of tags and lengths: 64 in all
    const std::string body = e.SerializeAsString();
    std::vector<std::uint8_t> batch;
    for (int i = 0; i < kFrames; ++i) {
        const std::uint8_t head[] = {
            0, 0, static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size()), 0, 0, 0, 0, 0, 0, 7};
        batch.insert(batch.end(), std::begin(head), std::end(head));
        batch.insert(batch.end(), body.begin(), body.end());
    }
    return batch;
}

// Writes one batch to the accepted connection each time it is asked to.
class BatchServer {
public:
    // A streaming server writes batch after batch without being asked, until it stops.
    explicit BatchServer(bool streaming = false)
        : m_acceptor(m_io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), m_batch(makeBatch()), m_streaming(streaming) {
        m_thread = std::thread([this] { run(); });
    }
    ~BatchServer() {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_cv.notify_all();
        asio::error_code ignored;
        m_acceptor.close(ignored);
        m_thread.join();
    }
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
    std::size_t batchBytes() const { return m_batch.size(); }
    void sendBatch() {
        {
            std::lock_guard lock(m_lock);
            ++m_requested;
        }
        m_cv.notify_all();
    }

private:
    void run() {
        asio::error_code ec;
        tcp::socket s(m_io);
        m_acceptor.accept(s, ec);
        if (ec) return;
        s.set_option(tcp::no_delay(true));
        int sent = 0;
        for (;;) {
            std::unique_lock lock(m_lock);
            if (!m_streaming) m_cv.wait(lock, [&] { return m_stop || m_requested > sent; });
            if (m_stop) return;
            lock.unlock();
            asio::write(s, asio::buffer(m_batch), ec);
            if (ec) return;
            ++sent;
        }
    }

    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::vector<std::uint8_t> m_batch;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_cv;
    int m_requested = 0;
    bool m_stop = false;
    bool m_streaming = false;
};

void report(benchmark::State& state, std::size_t batchBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batchBytes));
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}

void BM_RawLoopback(benchmark::State& state) {
    BatchServer server;
    asio::io_context io;
    tcp::socket s(io);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    std::vector<std::uint8_t> buf(gyro::SocketClient::MAX_READ);
    for (auto _ : state) {
        server.sendBatch();
        std::size_t got = 0;
        while (got < server.batchBytes()) got += s.read_some(asio::buffer(buf));
        benchmark::DoNotOptimize(buf.data());
    }
    report(state, server.batchBytes());
}

class Counter : public gyro::SocketClient::Events {
public:
    void onConnected() override {}
    void onDisconnected() override {}
    void onFrame(std::uint16_t, std::size_t length, Net::ByteBuffer& buffer) override {
        benchmark::DoNotOptimize(buffer.ReadSpan(length).data());
        // Only the I/O thread counts: a plain store, not a locked add per frame, so the count
        // costs what the raw baseline's loop costs.
        const long n = m_frames.load(std::memory_order_relaxed) + 1;
        m_frames.store(n, std::memory_order_release);
        if (n % kFrames == 0) {
            std::lock_guard lock(m_lock);
            m_cv.notify_all();
        }
    }
    void waitFor(long total) {
        std::unique_lock lock(m_lock);
        m_cv.wait(lock, [&] { return m_frames.load() >= total; });
    }

private:
    std::atomic<long> m_frames{0};
    std::mutex m_lock;
    std::condition_variable m_cv;
};

template <class Connected>
void waitConnected(const Connected& connected) {
    while (!connected()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BM_Framing(benchmark::State& state) {
    platform::log::setConsole(false);
    BatchServer server;
    Counter counter;
    gyro::SocketClient client(counter);
    client.Init();
    client.ConnectServer("127.0.0.1", server.port());
    waitConnected([&] { return client.IsConnected(); });
    long expected = 0;
    for (auto _ : state) {
        server.sendBatch();
        expected += kFrames;
        counter.waitFor(expected);
    }
    report(state, server.batchBytes());
    client.Close();
}

void BM_RawStream(benchmark::State& state) {
    BatchServer server(true);
    asio::io_context io;
    tcp::socket s(io);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    std::vector<std::uint8_t> buf(gyro::SocketClient::MAX_READ);
    std::size_t got = 0;  // bytes beyond the batches counted so far
    for (auto _ : state) {
        while (got < server.batchBytes()) got += s.read_some(asio::buffer(buf));
        got -= server.batchBytes();
        benchmark::DoNotOptimize(buf.data());
    }
    report(state, server.batchBytes());
    s.close();
}

void BM_FramingStream(benchmark::State& state) {
    platform::log::setConsole(false);
    BatchServer server(true);
    Counter counter;
    gyro::SocketClient client(counter);
    client.Init();
    client.ConnectServer("127.0.0.1", server.port());
    waitConnected([&] { return client.IsConnected(); });
    long expected = 0;
    for (auto _ : state) {
        expected += kFrames;
        counter.waitFor(expected);
    }
    report(state, server.batchBytes());
    client.Close();
}

void BM_FramingDispatch(benchmark::State& state) {
    platform::log::setConsole(false);
    gyro::ProtoDic::Clear();
    gyro::ProtoDic::AddRecProto(7, gyro::netmsg::Echo::default_instance());
    BatchServer server;
    auto& net = gyro::NetManager::Instance();
    net.Init();
    net.socketClient().ConnectServer("127.0.0.1", server.port());
    waitConnected([&] { return net.IsConnected(); });
    const int start = net.numA.load();
    long expected = 0;
    for (auto _ : state) {
        server.sendBatch();
        expected += kFrames;
        while (net.numA.load() - start < expected) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    report(state, server.batchBytes());
    net.OnRemove();
}

BENCHMARK(BM_RawLoopback)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Framing)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FramingDispatch)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RawStream)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FramingStream)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
