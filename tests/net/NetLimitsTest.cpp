// Hostile or stalled peers cannot grow the client without end, and a lost connection is
// reported once.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/log/Log.h"

namespace {

using gyro::NetManager;
using net_tests::Bytes;
using net_tests::kEchoIn;
using net_tests::serverFrame;
using platform::log::Level;

std::size_t countLines(const std::vector<platform::log::Line>& lines, Level level, const std::string& text) {
    std::size_t n = 0;
    for (const auto& l : lines)
        if (l.level == level && l.text.find(text) != std::string::npos) ++n;
    return n;
}

// Waits on the I/O threads alone: no frame runs, so nothing is taken off the queues.
bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

class PeerThatNeverReads : public net_tests::NetFixture {
protected:
    PeerThatNeverReads() : NetFixture(false) {}
};

TEST_F(PeerThatNeverReads, SendsPastTheWriteQueueLimitAreRefused) {
    constexpr std::size_t kLimit = 256 * 1024;
    Net::AppConst::Override("socketWriteQueueBytes", std::to_string(kLimit));
    ASSERT_TRUE(connect());
    auto& socket = NetManager::Instance().socketClient();
    const std::vector<std::uint8_t> message(7 + 60000, 0x5A);
    // The kernel's buffers take the first megabytes; then the queue fills up to its limit.
    bool refused = false;
    for (int i = 0; i < 2000 && !refused; ++i) {
        refused = !socket.WriteMessage(message);
        ASSERT_LE(socket.queuedWriteBytes(), kLimit);
    }
    ASSERT_TRUE(refused);
    EXPECT_TRUE(logged(Level::Error, "send refused"));
    EXPECT_TRUE(socket.IsConnected());  // a refused send does not end the connection
}

class NetLimits : public net_tests::NetFixture {};

TEST_F(NetLimits, AFloodPastTheReceivedQueueLimitClosesTheConnectionAsLost) {
    Net::AppConst::Override("receiveQueueMessages", "50");
    ASSERT_TRUE(connect());
    Bytes flood;
    for (int i = 0; i < 80; ++i) {
        const Bytes f = serverFrame(kEchoIn, net_tests::echoBody(i, "x"));
        flood.insert(flood.end(), f.begin(), f.end());
    }
    server.send(flood);
    ASSERT_TRUE(waitFor([&] { return logged(Level::Error, "the received queue is full"); }));
    EXPECT_EQ(mgr->receivedCount(), 50u);
    EXPECT_FALSE(NetManager::Instance().IsConnected());
    EXPECT_EQ(countLines(logLines(), Level::Error, "the received queue is full"), 1u);
    // The main loop takes it as a lost connection and connects again.
    ASSERT_TRUE(pump([&] { return server.connections() == 2 && NetManager::Instance().IsConnected(); }));
    EXPECT_TRUE(logged(Level::Error, "======断开连接========"));
}

TEST_F(NetLimits, ALossSoonAfterConnectingIsReportedOnce) {
    mgr->m_sceneInd = 0;  // no new attempt, so no check of a later attempt can run
    ASSERT_TRUE(connect());
    server.dropClient();
    ASSERT_TRUE(pump([&] { return logged(Level::Warn, NetManager::kUnstableText); }));
    frames(70, 0.1f);  // past the 5-second check of the attempt that connected
    const auto lines = logLines();
    EXPECT_EQ(countLines(lines, Level::Error, "======断开连接========"), 1u);
    EXPECT_EQ(countLines(lines, Level::Warn, NetManager::kUnstableText), 1u);
}

}  // namespace
