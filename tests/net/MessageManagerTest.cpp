// Queues, handlers and the heartbeat of the message manager, run through real frames.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace {

using gyro::DataResponse;
using gyro::NetManager;
using gyro::RequestMsgBase;
using gyro::ResponseMsgBase;
using platform::log::Level;

class MessageManager : public net_tests::NetFixture {
protected:
    std::unique_ptr<RequestMsgBase> tcpRequest(int seq) {
        auto r = std::make_unique<RequestMsgBase>();
        r->setType(RequestMsgBase::kTcp);
        r->setActionId(500 + seq);
        auto e = std::make_shared<gyro::netmsg::Echo>();
        e->set_seq(seq);
        // The payload can be text or a message, so the pointer is converted to the base type
        // explicitly to pick the message form.
        r->setData(std::shared_ptr<const google::protobuf::Message>(e));
        return r;
    }
    // Sets no type: a request goes to the HTTP queue unless it is marked as TCP.
    std::unique_ptr<RequestMsgBase> httpRequest(int actionId) {
        auto r = std::make_unique<RequestMsgBase>();
        r->setActionId(actionId);
        r->setData(std::string("{}"));
        return r;
    }
};

TEST_F(MessageManager, QueuedRequestsLeaveNineteenAtATimeOnEvenFrames) {
    ASSERT_TRUE(connect());
    for (int i = 0; i < 50; ++i) mgr->sendMsg(tcpRequest(i));
    std::vector<std::size_t> drops;
    std::size_t left = mgr->tcpQueueCount();
    // Fifty requests need three serving frames, at most six in all. The limit of ten turns a stuck
    // queue into a failed check and not an endless loop.
    for (int i = 0; i < 10 && left > 0; ++i) {
        frames(1, 0.001f);
        const std::size_t now = mgr->tcpQueueCount();
        // The counter is read after the frame has run, so it is the number of the frame that just
        // had its chance to serve.
        if (platform::Time::frameCount() % 2 == 1) {
            EXPECT_EQ(now, left) << "served on odd frame " << platform::Time::frameCount();
        }
        if (now != left) drops.push_back(left - now);
        left = now;
    }
    // 50 splits into 19, 19 and the remaining 12.
    EXPECT_EQ(drops, (std::vector<std::size_t>{19, 19, 12}));
    // Every request went out as its own frame: 9 head bytes and a 2-byte body (empty for seq 0).
    EXPECT_TRUE(server.waitForReceived(50 * 11 - 2 * 1));
}

TEST_F(MessageManager, HttpRequestsWaitWhileTheSocketIsConnected) {
    ASSERT_TRUE(connect());
    for (int i = 0; i < 3; ++i) mgr->sendMsg(httpRequest(3001));
    // Four frames include two serving ones, so the queue had its chances and was held back by the
    // connection alone.
    frames(4, 0.001f);
    EXPECT_EQ(mgr->httpQueueCount(), 3u);
    // Ends the connection, after which the next even frame may empty the HTTP queue.
    NetManager::Instance().OnRemove();
    frames(2, 0.001f);
    EXPECT_EQ(mgr->httpQueueCount(), 0u);
    EXPECT_FALSE(logged(Level::Error, "ParseRequest error"));  // 3001 has no endpoint: dropped quietly
}

TEST_F(MessageManager, ResponsesGoToTheLatestHandlerExceptActionId110) {
    std::vector<std::string> calls;
    mgr->RegParseFun([&](ResponseMsgBase&) { calls.push_back("110"); }, 110);
    // Replaced by the next registration for 42, so "first" must never appear among the calls.
    mgr->RegParseFun([&](ResponseMsgBase&) { calls.push_back("first"); }, 42);
    EXPECT_TRUE(
        mgr->RegParseFun([&](ResponseMsgBase& r) { calls.push_back("second:" + std::get<std::string>(r.getData())); }, 42));
    mgr->RegParseFun([&](ResponseMsgBase&) -> void { throw std::runtime_error("handler fault"); }, 43);
    // The order matters: 43 throws before 42 is handled, which shows that one failing handler
    // doesn't stop the rest of the batch. Id 7 has no handler and must still leave the queue.
    mgr->recMsg(110, std::string("ignored"));
    mgr->recMsg(43, std::string("boom"));
    mgr->recMsg(42, std::string("x"));
    mgr->recMsg(7, std::string("nobody listens"));
    frames(2, 0.001f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:x"}));
    EXPECT_TRUE(logged(Level::Error, "DistributedResponse error43"));
    EXPECT_TRUE(logged(Level::Error, "recMsg:42"));
    EXPECT_EQ(mgr->receivedCount(), 0u);

    mgr->DetachParseFun(42);
    mgr->recMsg(42, std::string("y"));
    frames(2, 0.001f);
    // After detaching, the message is dropped: the count stays at the one call from before.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MessageManager, AtMostNineteenResponsesPerServedFrame) {
    int handled = 0;
    mgr->RegParseFun([&](ResponseMsgBase&) { ++handled; }, 42);
    for (int i = 0; i < 25; ++i) mgr->recMsg(42, std::string());
    frames(1, 0.001f);
    // An odd frame serves nothing, so one more is run. Exactly one serving frame has then passed,
    // which took 19 of the 25 and left 6.
    if (platform::Time::frameCount() % 2 == 1) frames(1, 0.001f);
    EXPECT_EQ(handled, 19);
    EXPECT_EQ(mgr->receivedCount(), 6u);
}

TEST_F(MessageManager, HeartbeatCountsTicksAndRestoresLivesOnTheMatchingEcho) {
    mgr->m_sceneInd = 2;
    mgr->HeartLoop();
    EXPECT_EQ(mgr->m_HeartCount, 0);  // the heartbeat runs in scene 1 only
    mgr->m_sceneInd = 1;
    for (int i = 0; i < 5; ++i) mgr->HeartLoop();
    EXPECT_EQ(mgr->m_HeartCount, 5);
    // Five ticks leave the send index at 3, the number an echo must carry to count below.
    EXPECT_EQ(mgr->m_HeartSendIndex, 3);

    mgr->m_LiftNum = 3;
    // An echo with an older number is ignored, so the lives stay at 3.
    mgr->HeartRec(2);
    EXPECT_EQ(mgr->m_LiftNum, 3);
    mgr->HeartRec(3);
    EXPECT_EQ(mgr->m_LiftNum, 4);
    mgr->HeartRec(3);
    mgr->HeartRec(3);
    // Three matching echoes would take the lives from 3 to 6, but they stop at the full count of
    // 5.
    EXPECT_EQ(mgr->m_LiftNum, 5);
}

TEST_F(MessageManager, TwentyTicksOfReconnectingSendTheNextLossToTheFailureDialog) {
    mgr->m_IsReconnect = true;
    for (int i = 0; i < 19; ++i) mgr->HeartLoop();
    EXPECT_FALSE(NetManager::Instance().m_isBackLogin);
    // Nineteen ticks are not enough. These bring the total to 24, yet the counter reads 20
    // afterwards, so it stops at the limit.
    for (int i = 0; i < 5; ++i) mgr->HeartLoop();
    EXPECT_TRUE(NetManager::Instance().m_isBackLogin);
    EXPECT_EQ(mgr->m_ReconnectTime, 20);

    NetManager::Instance().OnDisConnect();
    frames(1, 0.001f);
    EXPECT_TRUE(logged(Level::Warn, NetManager::kUnstableText));
    // The loss led to the warning text and not to another attempt: the server was never contacted.
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(MessageManager, NoLivesLeftStartsOneReconnect) {
    mgr->m_LiftNum = 0;
    mgr->HeartLoop();
    // The attempt may already have finished when this is checked, so either state is accepted.
    EXPECT_TRUE(mgr->m_IsReconnect || NetManager::Instance().IsConnected());
    ASSERT_TRUE(pump([&] { return server.connections() == 1 && !mgr->m_IsReconnect; }));
    EXPECT_EQ(mgr->m_LiftNum, 5);  // the new connection reset the counters

    // Logging out forbids reconnecting, so the same loss of all lives now has to leave the
    // connection count at 1.
    mgr->m_isLogout = true;
    EXPECT_FALSE(mgr->canReconnect());
    NetManager::Instance().OnRemove();
    mgr->m_LiftNum = 0;
    mgr->HeartLoop();
    EXPECT_FALSE(mgr->m_IsReconnect);
    // Gives a wrongly started attempt 50 ms to reach the server before the count is checked.
    pump([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(MessageManager, EnableDisableAndDestroyAreLogged) {
    EXPECT_TRUE(logged(Level::Error, "NetworkMsgManager onEnable"));
    EXPECT_EQ(gyro::NetworkMsgManager::Instance(), mgr);
    mgr->gameObject().setActive(false);
    EXPECT_TRUE(logged(Level::Error, "NetworkMsgManager onDisable"));
    // The manager goes with its object, so mgr must not be used after this; the instance pointer
    // is null from here on.
    world.destroyImmediate(&mgr->gameObject());
    EXPECT_EQ(gyro::NetworkMsgManager::Instance(), nullptr);
}

}  // namespace
