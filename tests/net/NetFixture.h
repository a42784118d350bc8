#pragma once
// A world with a NetworkMsgManager (scene index 1), the process-wide NetManager pointed at a
// loopback game server, and the test protocol registered: Echo arrives as id 7 and goes out
// as id 8, HeartBeat arrives as id 9.

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "net/AppConst.h"
#include "net/NetManager.h"
#include "net/NetworkMsgManager.h"
#include "net/ProtoDic.h"
#include "net/proto/NetMessages.pb.h"
#include "support/TestWorld.h"

namespace net_tests {

inline constexpr std::uint16_t kEchoIn = 7;
inline constexpr std::uint16_t kEchoOut = 8;
inline constexpr std::uint16_t kHeartIn = 9;

inline void registerTestProtocol() {
    gyro::ProtoDic::Clear();
    gyro::ProtoDic::AddRecProto(kEchoIn, gyro::netmsg::Echo::default_instance());
    gyro::ProtoDic::AddSendProto(kEchoOut, gyro::netmsg::Echo::default_instance());
    gyro::ProtoDic::AddRecProto(kHeartIn, gyro::netmsg::HeartBeat::default_instance());
}

inline std::string echoBody(int seq, const std::string& payload) {
    gyro::netmsg::Echo e;
    e.set_seq(seq);
    e.set_payload(payload);
    return e.SerializeAsString();
}

class NetFixture : public testing_support::TestWorld {
protected:
    explicit NetFixture(bool serverReads = true) : server(serverReads) {
        registerTestProtocol();
        Net::AppConst::Override("socketAddress", "127.0.0.1");
        Net::AppConst::SetSocketPort(server.port());
        auto& net = gyro::NetManager::Instance();
        net.OnRemove();
        net.m_isBackLogin = false;
        net.m_isNeedConnect = false;
        auto* go = world.createObject("NetworkMsgManager");
        mgr = go->addComponent<gyro::NetworkMsgManager>();
        mgr->m_sceneInd = 1;
    }
    ~NetFixture() override {
        gyro::NetManager::Instance().OnRemove();
        gyro::NetManager::Instance().WaitForHttp();
        Net::AppConst::ClearOverrides();
        gyro::ProtoDic::Clear();
    }

    // Runs short frames until pred holds or the real-time limit passes.
    // Generous: under a fully loaded machine (the whole suite in parallel) the I/O threads lag.
    bool pump(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            frames(1, 0.001f);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }

    bool connect() {
        mgr->checkInit();
        return pump([] { return gyro::NetManager::Instance().IsConnected(); }) && server.waitForConnections(1);
    }

    // Collects every Echo that reaches a handler, in order.
    void collectEchoes() {
        mgr->RegParseFun(
            [this](gyro::ResponseMsgBase& r) {
                const auto* m = std::get_if<std::shared_ptr<const google::protobuf::Message>>(&r.getData());
                if (!m) return;
                if (const auto* e = dynamic_cast<const gyro::netmsg::Echo*>(m->get())) echoes.push_back(*e);
            },
            kEchoIn);
    }

    LoopbackServer server;
    gyro::NetworkMsgManager* mgr = nullptr;
    std::vector<gyro::netmsg::Echo> echoes;
};

}  // namespace net_tests
