// The client against a loopback game server: connecting, sending, receiving, losing the
// connection and reconnecting.
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/SocketClient.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "support/WaitFor.h"
#include "ui/TipsDialogView.h"

namespace {

using gyro::NetManager;
using gyro::SocketType;
using net_tests::Bytes;
using net_tests::kEchoIn;
using net_tests::kEchoOut;
using net_tests::serverFrame;
using platform::log::Level;

// Drives the process-wide NetManager, and in one test a bare SocketClient, over real loopback
// connections. A typical test connects, makes the server or the manager do something, and then
// pumps short frames until a counter, an echo or a log line shows the outcome. The pumping matters
// because bytes arrive on I/O threads while handlers run from the main loop. Where nothing should
// happen, the test pumps for a fixed time instead and checks that the state has not moved.
class TcpClient : public net_tests::NetFixture {};

TEST_F(TcpClient, SendFrameCarriesLengthFlagZeroFieldAndId) {
    ASSERT_TRUE(connect());
    gyro::netmsg::Echo e;
    e.set_seq(1);
    e.set_payload("abcdef");
    // Two bytes for seq (tag and value) and eight for payload (tag, length and six letters).
    ASSERT_EQ(e.ByteSizeLong(), 10u);
    NetManager::Instance().SendTcpMessage(e);
    // Nine header bytes and the ten-byte body make 19.
    ASSERT_TRUE(server.waitForReceived(19));
    const Bytes got = server.received();
    ASSERT_EQ(got.size(), 19u);
    // The length goes high byte first and counts the body alone: 0x000A is 10, not 19. Five zero
    // bytes follow, then the id, also high byte first.
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 9), (Bytes{0x00, 0x0A, 0, 0, 0, 0, 0, 0x00, kEchoOut}));
    EXPECT_EQ(std::string(got.begin() + 9, got.end()), e.SerializeAsString());
}

TEST_F(TcpClient, FramesFromOneWriteAndFromTwoWritesReachTheirHandler) {
    collectEchoes();
    ASSERT_TRUE(connect());
    Bytes two = serverFrame(kEchoIn, net_tests::echoBody(1, "one"));
    const Bytes second = serverFrame(kEchoIn, net_tests::echoBody(2, "two"));
    two.insert(two.end(), second.begin(), second.end());
    server.send(two);
    // Both frames arrive in one write, so the client has to cut them apart by their lengths.
    ASSERT_TRUE(pump([&] { return echoes.size() == 2; }));
    EXPECT_EQ(echoes[0].seq(), 1);
    EXPECT_EQ(echoes[1].payload(), "two");

    const Bytes split = serverFrame(kEchoIn, net_tests::echoBody(3, std::string(500, 's')));
    // The cut falls inside the frame, which is longer than its 500-byte payload.
    server.send(Bytes(split.begin(), split.begin() + 100));
    // The first part of a frame waits in the client until the rest comes.
    EXPECT_TRUE(pump([] { return NetManager::Instance().socketClient().RemainingBytes() == 100u; }));
    EXPECT_EQ(echoes.size(), 2u);
    server.send(Bytes(split.begin() + 100, split.end()));
    ASSERT_TRUE(pump([&] { return echoes.size() == 3; }));
    EXPECT_EQ(echoes[2].payload().size(), 500u);
    // The predicate never holds, so this just runs frames for 30 ms, long enough for a second
    // delivery of the same frame to show up.
    pump([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(echoes.size(), 3u);
}

TEST_F(TcpClient, ConnectingAgainWhileConnectedChangesNothing) {
    ASSERT_TRUE(connect());
    auto& socket = NetManager::Instance().socketClient();
    socket.ConnectServer("127.0.0.1", server.port());
    // Gives an unwanted second connection time to reach the server before the count is read.
    pump([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(socket.type(), SocketType::CONNECTED);
    EXPECT_TRUE(socket.IsConnected());
}

TEST_F(TcpClient, UnregisteredProtocolsAreLoggedAndDropped) {
    ASSERT_TRUE(connect());
    // Cleared after connecting, so both directions fail on a live connection: Echo has no id to go
    // out with, and incoming id 7 has no message type.
    gyro::ProtoDic::Clear();
    gyro::netmsg::Echo e;
    NetManager::Instance().SendTcpMessage(e);
    // No frame is pumped first: the refusal is logged before SendTcpMessage returns.
    EXPECT_TRUE(logged(Level::Error, "不存协议类型"));
    server.send(serverFrame(kEchoIn, net_tests::echoBody(1, "x")));
    ASSERT_TRUE(pump([&] { return logged(Level::Error, "未知协议号"); }));
    EXPECT_TRUE(NetManager::Instance().IsConnected());
    EXPECT_EQ(mgr->receivedCount(), 0u);
}

TEST_F(TcpClient, BodyThatDoesNotDecodeKeepsTheConnection) {
    collectEchoes();
    ASSERT_TRUE(connect());
    // Each 0xff byte says that the number goes on, so the body ends in the middle of a protobuf
    // tag and cannot be parsed.
    server.send(serverFrame(kEchoIn, std::string("\xff\xff\xff\xff\xff", 5)));
    // The good frame behind the bad one shows that the stream is still in step: the bad body was
    // consumed to its full length.
    server.send(serverFrame(kEchoIn, net_tests::echoBody(5, "fine")));
    ASSERT_TRUE(pump([&] { return echoes.size() == 1; }));
    EXPECT_TRUE(logged(Level::Error, "接收协议号:7error"));
    EXPECT_EQ(echoes[0].seq(), 5);
    EXPECT_TRUE(NetManager::Instance().IsConnected());
}

TEST_F(TcpClient, SendingWhileNotConnectedIsDropped) {
    gyro::netmsg::Echo e;
    NetManager::Instance().SendTcpMessage(e);
    EXPECT_TRUE(logged(Level::Error, "client.connected----->>false"));
}

TEST_F(TcpClient, LostConnectionReconnectsAndResetsTheHeartbeat) {
    ASSERT_TRUE(connect());
    // Moved away from 5 so that the reset on reconnecting can be seen.
    mgr->m_LiftNum = 1;
    server.dropClient();
    // The server may count the second connection before the client has finished its own side, so
    // the wait covers both ends and the cleared reconnect flag.
    ASSERT_TRUE(pump([&] { return server.connections() == 2 && NetManager::Instance().IsConnected() && !mgr->m_IsReconnect; }));
    EXPECT_TRUE(logged(Level::Error, "client.bytesRead< 1"));
    EXPECT_TRUE(logged(Level::Error, "======断开连接========"));
    EXPECT_TRUE(logged(Level::Info, "======连接========"));
    EXPECT_EQ(mgr->m_LiftNum, 5);
    EXPECT_EQ(NetManager::Instance().socketClient().type(), SocketType::CONNECTED);
}

TEST_F(TcpClient, WithoutReconnectingTheLossShowsTheFailureAndClearsTheQueues) {
    // Either condition alone must stop a new attempt: scene index 0, or m_isBackLogin set while
    // the scene index is still 1.
    struct Case {
        const char* name;
        int sceneInd;
        bool backLogin;
    };
    // The parent under which the tips dialog appears; the child counts below rely on it starting
    // empty.
    auto* secPage = world.createObject("SecPage");
    for (const Case c : {Case{"scene 0", 0, false}, Case{"gave up reconnecting", 1, true}}) {
        SCOPED_TRACE(c.name);
        // Without this, the warning from the first case would satisfy the second case's wait at
        // once.
        clearLog();
        NetManager::Instance().OnRemove();
        const int prior = server.connections();
        ASSERT_TRUE(connect());
        // The server must hold this case's connection before it drops it; the count of the
        // first case already satisfies connect()'s own wait.
        ASSERT_TRUE(server.waitForConnections(prior + 1));
        const int before = server.connections();
        mgr->m_sceneInd = c.sceneInd;
        NetManager::Instance().m_isBackLogin = c.backLogin;
        // Gives the loss something to clear; an empty queue would pass the count check for no
        // reason.
        auto queued = std::make_unique<gyro::RequestMsgBase>();
        queued->setActionId(3001);
        mgr->sendMsg(std::move(queued));
        server.dropClient();
        ASSERT_TRUE(pump([&] { return logged(Level::Warn, NetManager::kUnstableText); }));
        EXPECT_EQ(mgr->httpQueueCount(), 0u);
        // Leaves time for a reconnect that should not happen to reach the server.
        pump([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(server.connections(), before);
        EXPECT_FALSE(NetManager::Instance().IsConnected());

        // The tips dialog carries the text, and its confirm button only closes it.
        ASSERT_EQ(secPage->transform().childCount(), 1u);
        auto& dialog = secPage->transform().child(0)->gameObject();
        EXPECT_EQ(dialog.getComponent<gyro::TipsDialogView>()->m_Content->text(), NetManager::kUnstableText);
        dialog.transform().find("sure")->gameObject().getComponent<platform::Button>()->press();
        // One frame lets the close take effect before the children are counted.
        frames(1, 0.001f);
        EXPECT_EQ(secPage->transform().childCount(), 0u);
        EXPECT_EQ(server.connections(), before);
        // Both switches go back so that the next case starts from the same state as the first.
        NetManager::Instance().m_isBackLogin = false;
        mgr->m_sceneInd = 1;
    }
}

TEST_F(TcpClient, FailedAttemptIsReportedByTheFiveSecondCheck) {
    Net::AppConst::SetSocketPort(net_tests::closedPort());
    mgr->m_sceneInd = 0;  // so that the report ends in the failure path, not a new attempt
    mgr->checkInit();
    // The pumped frames are 1 ms of game time each, so about 0.1 s passes at most and the
    // five-second check is not yet due.
    pump([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(logged(Level::Error, "======断开连接========"));
    // 60 frames of 0.1 s add 6 s of game time, which takes the clock past the check.
    frames(60, 0.1f);
    EXPECT_TRUE(logged(Level::Error, "======断开连接========"));
    EXPECT_TRUE(logged(Level::Warn, NetManager::kUnstableText));
}

}  // namespace

namespace {

TEST_F(TcpClient, WithoutAServerAddressTheAttemptFailsAndSaysWhy) {
    Net::AppConst::Override("socketAddress", "");
    mgr->checkInit();
    // The attempt fails inside checkInit itself, so the log line and the ERROR state are there
    // without a pump.
    EXPECT_TRUE(logged(Level::Error, "no game server address is set"));
    EXPECT_EQ(NetManager::Instance().socketClient().type(), SocketType::ERROR);
    EXPECT_FALSE(NetManager::Instance().IsConnected());
}

}  // namespace

namespace {

// Holds the connected event until the test lets it go, to look at the client meanwhile.
class HeldConnectedEvent : public gyro::SocketClient::Events {
public:
    // Blocks the thread that raises the event. The wait gives up m_lock while it sleeps, so
    // waitEntered() and release() can get in, and it ends after 30 s even if the test never calls
    // release().
    void onConnected() override {
        std::unique_lock lock(m_lock);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
    }
    void onDisconnected() override {}
    void onFrame(std::uint16_t, std::size_t, Net::ByteBuffer&) override {}

    // Also returns true when the event came before the call, because the flag stays set; false
    // means that 30 s passed without it.
    bool waitEntered() {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_entered; });
    }
    void release() {
        std::lock_guard lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

private:
    // Guards both flags, which the test thread and the event's thread share.
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

// The manager resets its reconnect state in the connected event; a caller that sees the
// connection up and then changes that state must keep its change.
TEST(TcpClientEvents, TheConnectionShowsAsUpOnlyOnceItsConnectedEventHasRun) {
    net_tests::LoopbackServer server;
    HeldConnectedEvent events;
    // Declared after events, so it is destroyed first and does not outlive the object it reports
    // to.
    gyro::SocketClient client(events);
    client.Init();
    client.ConnectServer("127.0.0.1", server.port());
    ASSERT_TRUE(events.waitEntered());
    // Both values are sampled while the callback is held; after release() they may change at any
    // moment.
    const bool upDuringEvent = client.IsConnected();
    const SocketType typeDuringEvent = client.type();
    events.release();
    EXPECT_FALSE(upDuringEvent);
    EXPECT_NE(typeDuringEvent, SocketType::CONNECTED);
    // The state changes on another thread once the callback returns, so it has to be polled.
    ASSERT_TRUE(testing_support::waitFor([&] { return client.IsConnected(); }));
    EXPECT_EQ(client.type(), SocketType::CONNECTED);
}

}  // namespace
