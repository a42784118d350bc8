#pragma once
// Runs the network client from the main loop: queues of outgoing TCP and HTTP requests and of
// received responses, handlers by action id, and a one-second heartbeat with the reconnect
// policy. Every frame it lets NetManager watch the connection; on frames with an even frame
// count it hands up to 19 responses to their handlers and sends up to 19 requests.
//
// Threads: recMsg (through deliver) and Reset (through ResetCurrent) are reached from the
// socket and HTTP worker threads; they touch only the received queue and the heartbeat
// counters, both guarded. Everything else is main-loop only.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "net/RequestMsgBase.h"
#include "net/ResponseMsgBase.h"
#include "platform/core/Component.h"

namespace gyro {

class NetworkMsgManager : public platform::ComponentOf<NetworkMsgManager> {
public:
    using ParseCommand = std::function<void(ResponseMsgBase&)>;
    static constexpr int kPerFrame = 19;
    static constexpr std::int32_t kIgnoredActionId = 110;

    NetworkMsgManager() = default;
    NetworkMsgManager(const NetworkMsgManager& other);

    // The instance in use; when none, the first one in the loaded scenes (main loop only).
    static NetworkMsgManager* Instance();

    void sendMsg(std::unique_ptr<RequestMsgBase> request);
    bool RegParseFun(ParseCommand handler, std::int32_t actionId);
    void DetachParseFun(std::int32_t actionId);
    void DistributedResponse(ResponseMsgBase& response);
    // False when the request could not be sent.
    bool ParseRequest(const RequestMsgBase& request);
    // False when the received queue is full (Net::AppConst::ReceiveQueueMessages, read when a
    // connection attempt starts); the message is then dropped.
    bool recMsg(std::int32_t id, MsgData message);
    void clear();
    void checkInit();
    void startLogin();
    void startLoginWeChat(const std::string& code);
    bool canReconnect() const;
    void ReConnect();
    void Reset();
    void ConnectTimeOut();
    void HeartLoop();
    void HeartRec(std::int64_t index);
    void sendHeart() {}  // the heartbeat is counted only (see HeartLoop); nothing goes on the wire

    // Worker-thread entry points: act on the instance in use, if there is one.
    enum class Delivery { Queued, NoManager, QueueFull };
    // Never looks for an instance in the scenes (it runs on worker threads).
    static Delivery deliver(std::int32_t id, MsgData message);
    static void ResetCurrent();
    static void SetReconnectingCurrent(bool reconnecting);
    // Shows the dialog of a connection lost for good.
    static void showUnstable();

    // Each attempt's check runs once, 5 s after it starts, unless that attempt connected:
    // a connection lost within the 5 s is reported by its reader, and only there.
    void scheduleConnectTimeOut();

    std::size_t receivedCount() const;
    std::size_t tcpQueueCount() const { return m_listSedMsg.size(); }
    std::size_t httpQueueCount() const { return m_listHttpSedMsg.size(); }

    std::int32_t m_sceneInd = 0;
    bool m_isLogout = false;
    std::atomic<std::int32_t> m_LiftNumMax{5};
    std::atomic<std::int32_t> m_LiftNum{5};
    std::atomic<std::int64_t> m_HeartCount{0};
    std::atomic<bool> m_IsReconnect{false};
    std::atomic<std::int64_t> m_ReconnectTime{0};
    std::int64_t m_ReconnectTimeMax = 20;
    std::int32_t m_HeartLoopDis = 1;
    std::atomic<std::int64_t> m_HeartSendIndex{0};

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    std::map<std::int32_t, ParseCommand> m_parser;
    std::deque<std::unique_ptr<RequestMsgBase>> m_listSedMsg;
    std::deque<std::unique_ptr<RequestMsgBase>> m_listHttpSedMsg;
    mutable std::mutex m_recLock;
    std::deque<std::unique_ptr<ResponseMsgBase>> m_listRecMsg;
    std::mutex m_heartLock;  // compound updates of the heartbeat counters
    std::atomic<std::size_t> m_recLimit{0};
    std::atomic<std::uint64_t> m_attempt{0};           // connection attempts started
    std::atomic<std::uint64_t> m_attemptConnected{0};  // the latest attempt that connected
    void readLimits();
};

}  // namespace gyro
