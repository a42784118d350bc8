// A server that breaks the protocol: the client stays up, keeps its buffers to one frame and
// goes on with the next good frame.
#include <random>

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/log/Log.h"

namespace {

using gyro::NetManager;
using gyro::SocketClient;
using net_tests::Bytes;
using net_tests::kEchoIn;
using net_tests::serverFrame;
using platform::log::Level;

class HostileServer : public net_tests::NetFixture {
protected:
    SocketClient& socket() { return NetManager::Instance().socketClient(); }
    // The condition is never true, so this pumps for the full 60 ms. It is for tests that expect
    // nothing new to happen and so have no event to wait for.
    void settle() {
        pump([] { return false; }, std::chrono::milliseconds(60));
    }
};

TEST_F(HostileServer, LengthThatNeverArrivesThenCloseMidFrame) {
    ASSERT_TRUE(connect());
    Bytes head = serverFrame(kEchoIn, std::string(1000, 'a'));
    // Keeps the 11 head bytes and 10 of the body while the length field still says 1000, so the
    // client must hold these 21 bytes and wait.
    head.resize(4 + 7 + 10);
    server.send(head);
    settle();
    EXPECT_TRUE(NetManager::Instance().IsConnected());
    EXPECT_EQ(socket().RemainingBytes(), head.size());

    server.dropClient();
    // The second connection is the client's own doing: the test only drops the first one and pumps
    // until the client is back.
    ASSERT_TRUE(pump([&] { return server.connections() == 2 && NetManager::Instance().IsConnected(); }));
    EXPECT_TRUE(logged(Level::Error, "client.bytesRead< 1"));
    EXPECT_EQ(socket().RemainingBytes(), 0u);  // the cut frame did not survive into the new stream

    collectEchoes();
    // If the 21 old bytes were still buffered, this frame would be swallowed as part of the
    // missing 990 body bytes and no echo would arrive.
    server.send(serverFrame(kEchoIn, net_tests::echoBody(1, "after")));
    ASSERT_TRUE(pump([&] { return echoes.size() == 1; }));
}

TEST_F(HostileServer, LargestLengthWithAGarbageBody) {
    collectEchoes();
    ASSERT_TRUE(connect());
    // The length field is at its 16-bit maximum and the frame is well formed; only the body is no
    // readable message. It goes out in nine writes, eight of 8000 bytes and one of 1546.
    Bytes frame = serverFrame(kEchoIn, Bytes(65535, 0xFF));
    for (std::size_t i = 0; i < frame.size(); i += 8000) {
        server.send(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(i),
                          frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), i + 8000))));
        EXPECT_LE(socket().receiveBufferCapacity(), SocketClient::kMaxFrame);
    }
    server.send(serverFrame(kEchoIn, net_tests::echoBody(2, "good")));
    // Exactly one echo proves both halves: the garbage body produced none, and its 65535 bytes
    // were consumed so that the next head was found in the right place.
    ASSERT_TRUE(pump([&] { return echoes.size() == 1; }));
    EXPECT_TRUE(logged(Level::Error, "接收协议号:7error"));
    EXPECT_EQ(echoes[0].payload(), "good");
    EXPECT_LE(socket().receiveBufferCapacity(), SocketClient::kMaxFrame);
}

TEST_F(HostileServer, FloodOfTinyFramesIsWorkedThrough) {
    collectEchoes();
    ASSERT_TRUE(connect());
    Bytes flood;
    for (int i = 0; i < 3000; ++i) {  // stays inside the log capture of 4096 lines
        // Nothing handles id 999, so each of these frames takes the unknown-id path, which logs an
        // error. The good frame comes last in the same write and is reached only after all 3000
        // are consumed.
        const Bytes f = serverFrame(999, "");
        flood.insert(flood.end(), f.begin(), f.end());
    }
    const Bytes good = serverFrame(kEchoIn, net_tests::echoBody(3, "through"));
    flood.insert(flood.end(), good.begin(), good.end());
    server.send(flood);
    ASSERT_TRUE(pump([&] { return echoes.size() == 1; }));
    EXPECT_TRUE(logged(Level::Error, "未知协议号"));
    // A line per read is a debug line: off by default, so a flood does not flood the log.
    EXPECT_FALSE(logged(Level::Error, "client.OnRead----->"));
    EXPECT_FALSE(logged(Level::Debug, "client.OnRead----->"));
    EXPECT_TRUE(NetManager::Instance().IsConnected());
    EXPECT_EQ(socket().RemainingBytes(), 0u);
}

TEST_F(HostileServer, RandomBytesNeverCrashTheClient) {
    ASSERT_TRUE(connect());
    // The fixed seed gives the same 160000 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 8; ++round) {
        Bytes junk(20000);
        for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
        server.send(junk);
    }
    settle();
    EXPECT_TRUE(NetManager::Instance().IsConnected());
    EXPECT_LE(socket().receiveBufferCapacity(), SocketClient::kMaxFrame);
    // Strictly less, because a complete frame is taken out of the buffer; what remains can only be
    // the start of one. No good frame follows here, since random lengths leave the stream at an
    // unknown place within a frame.
    EXPECT_LT(socket().RemainingBytes(), SocketClient::kMaxFrame);
}

}  // namespace
