/*
 * Holds the queues between game code and the network, and the heartbeat and reconnect state.
 * sendMsg fills two send queues, deliver fills the receive queue, and update drains them, passing
 * replies to the handlers set with RegParseFun. One component is the current instance, which the
 * static functions reach under instanceLock. That lock is taken before m_recLock or m_heartLock,
 * so code holding either of those must not call Instance, deliver or ResetCurrent.
 */
#include "net/NetworkMsgManager.h"

#include "net/AppConst.h"
#include "net/NetManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "ui/PopDialogControl.h"

namespace gyro {
namespace {

std::mutex& instanceLock() {
    static std::mutex m;
    return m;
}
NetworkMsgManager*& myInstance() {
    static NetworkMsgManager* instance = nullptr;
    return instance;
}

}  // namespace

// A copy takes over the settings and handlers listed here; queued messages stay with the original.
NetworkMsgManager::NetworkMsgManager(const NetworkMsgManager& other)
    : platform::ComponentOf<NetworkMsgManager>(other),
      m_sceneInd(other.m_sceneInd),
      m_isLogout(other.m_isLogout),
      m_ReconnectTimeMax(other.m_ReconnectTimeMax),
      m_HeartLoopDis(other.m_HeartLoopDis),
      m_parser(other.m_parser) {}

NetworkMsgManager* NetworkMsgManager::Instance() {
    std::lock_guard lock(instanceLock());
    if (!myInstance()) {
        if (auto* world = platform::World::current()) {
            // The lock is already held and is not recursive, so the callback must use myInstance()
            // and not Instance(). Components about to be destroyed are passed over.
            world->forEachObject([](platform::GameObject& go) {
                if (!myInstance())
                    if (auto* c = go.getComponent<NetworkMsgManager>(); c && !c->destroyPending()) myInstance() = c;
            });
        }
    }
    return myInstance();
}

void NetworkMsgManager::readLimits() { m_recLimit = Net::AppConst::ReceiveQueueMessages(); }

void NetworkMsgManager::awake() {
    readLimits();
    {
        std::lock_guard lock(instanceLock());
        // The first component to wake becomes the current one; later ones leave it in place.
        if (!myInstance()) myInstance() = this;
    }
    invokeRepeating("HeartLoop", 5.0f, static_cast<float>(m_HeartLoopDis), [this] { HeartLoop(); });
}

void NetworkMsgManager::onEnable() { platform::log::error("NetworkMsgManager onEnable"); }
void NetworkMsgManager::onDisable() { platform::log::error("NetworkMsgManager onDisable"); }

void NetworkMsgManager::onDestroy() {
    bool wasCurrent = false;
    {
        std::lock_guard lock(instanceLock());
        if (myInstance() == this) {
            myInstance() = nullptr;
            wasCurrent = true;
        }
    }
    // Only the current instance does this, and after releasing the lock, because a callback into
    // deliver or ResetCurrent would need it.
    if (wasCurrent) NetManager::Instance().OnRemove();
}

void NetworkMsgManager::update() {
    NetManager::Instance().OnUpdate();
    // The connection check above runs every frame, the queues only on even ones.
    if (platform::Time::frameCount() % 2 == 1) return;

    for (int i = 0; i < kPerFrame; ++i) {
        std::unique_ptr<ResponseMsgBase> head;
        {
            // The lock covers just the pop, so a slow handler does not hold up recMsg on another
            // thread.
            std::lock_guard lock(m_recLock);
            if (m_listRecMsg.empty()) break;
            head = std::move(m_listRecMsg.front());
            m_listRecMsg.pop_front();
        }
        if (!head) {
            platform::log::error("DistributedResponse null");
            continue;
        }
        // A throwing handler loses its own message; the loop goes on with the next.
        try {
            DistributedResponse(*head);
        } catch (...) {
            platform::log::error("DistributedResponse error" + std::to_string(head->getActionId()));
        }
    }

    // One send queue is served per pass: m_listSedMsg while connected, otherwise m_listHttpSedMsg.
    // The other keeps its entries.
    auto& queue = NetManager::Instance().IsConnected() ? m_listSedMsg : m_listHttpSedMsg;
    for (int i = 0; i < kPerFrame && !queue.empty(); ++i) {
        // Taken off the queue before sending, so a request that fails is logged and not tried
        // again.
        std::unique_ptr<RequestMsgBase> head = std::move(queue.front());
        queue.pop_front();
        if (!head) {
            platform::log::error("ParseRequest null");
            continue;
        }
        bool sent = false;
        try {
            sent = ParseRequest(*head);
        } catch (...) {
            sent = false;
        }
        if (!sent) platform::log::error("ParseRequest error" + std::to_string(head->getActionId()));
    }
}

void NetworkMsgManager::sendMsg(std::unique_ptr<RequestMsgBase> request) {
    if (!request) {
        platform::log::error("sendMsg: no request");
        return;
    }
    platform::log::error("sendMsg:" + std::to_string(request->getActionId()));
    if (request->getType() != RequestMsgBase::kHttp)
        m_listSedMsg.push_back(std::move(request));
    else
        m_listHttpSedMsg.push_back(std::move(request));
}

bool NetworkMsgManager::RegParseFun(ParseCommand handler, std::int32_t actionId) {
    // emplace keeps an existing entry, so the old handler has to be erased first.
    m_parser.erase(actionId);
    m_parser.emplace(actionId, std::move(handler));
    return true;
}

void NetworkMsgManager::DetachParseFun(std::int32_t actionId) { m_parser.erase(actionId); }

void NetworkMsgManager::DistributedResponse(ResponseMsgBase& response) {
    if (response.getActionId() == kIgnoredActionId) return;
    auto it = m_parser.find(response.getActionId());
    if (it == m_parser.end() || !it->second) return;
    // A copy: the handler may replace or detach itself.
    ParseCommand handler = it->second;
    handler(response);
}

bool NetworkMsgManager::ParseRequest(const RequestMsgBase& request) { return NetManager::Instance().SendMessage(request); }

bool NetworkMsgManager::recMsg(std::int32_t id, MsgData message) {
    platform::log::error("recMsg:" + std::to_string(id));
    // Text payloads mark HTTP replies; anything else counts as TCP.
    const std::int32_t type = std::holds_alternative<std::string>(message) ? RequestMsgBase::kHttp : RequestMsgBase::kTcp;
    auto response = std::make_unique<DataResponse>(type, id, std::move(message));
    std::lock_guard lock(m_recLock);
    // A full queue refuses the new message and keeps the old ones. Through deliver, the TCP path
    // then closes the connection and the HTTP path drops the reply.
    if (m_listRecMsg.size() >= m_recLimit) return false;
    m_listRecMsg.push_back(std::move(response));
    return true;
}

std::size_t NetworkMsgManager::receivedCount() const {
    std::lock_guard lock(m_recLock);
    return m_listRecMsg.size();
}

void NetworkMsgManager::clear() {
    {
        std::lock_guard lock(m_recLock);
        m_listRecMsg.clear();
    }
    // The send queues have no lock, so clear, sendMsg and update must run on one thread.
    m_listSedMsg.clear();
    m_listHttpSedMsg.clear();
}

void NetworkMsgManager::checkInit() {
    readLimits();
    NetManager::Instance().Init();
    NetManager::Instance().SendConnect();
}

void NetworkMsgManager::startLogin() {
    clear();
    checkInit();
}

void NetworkMsgManager::startLoginWeChat(const std::string& code) {
    (void)code;
    checkInit();
}

bool NetworkMsgManager::canReconnect() const { return m_sceneInd != 0 && !m_isLogout; }

void NetworkMsgManager::ReConnect() {
    {
        std::lock_guard lock(m_heartLock);
        // While m_IsReconnect is set, further calls return here, until Reset or
        // SetReconnectingCurrent clears it.
        if (m_sceneInd == 0 || m_isLogout || m_IsReconnect) return;
        // Marked before the attempt starts: its completion (Reset, on a worker thread) may
        // come before NetManager::ReConnect returns.
        m_IsReconnect = true;
    }
    clear();
    NetManager::Instance().ReConnect();
}

void NetworkMsgManager::Reset() {
    NetManager::Instance().m_isBackLogin = false;
    std::lock_guard lock(m_heartLock);
    m_HeartCount = 0;
    m_HeartSendIndex = 0;
    m_IsReconnect = false;
    m_LiftNum = 5;
    m_ReconnectTime = 0;
    // Marks every attempt up to the newest as connected, which silences their pending timers.
    m_attemptConnected = m_attempt.load();
}

void NetworkMsgManager::ConnectTimeOut() {
    bool connected = false;
    try {
        connected = NetManager::Instance().IsConnected();
    } catch (...) {
        connected = false;
    }
    if (!connected) NetManager::Instance().OnDisConnect();
}

void NetworkMsgManager::scheduleConnectTimeOut() {
    // The number ties a timer to its attempt. If attempt 3 connects, Reset stores 3 and its timer
    // stops at 3 >= 3; if attempt 4 does not, its timer finds 3 < 4 and calls ConnectTimeOut.
    const std::uint64_t attempt = ++m_attempt;
    invoke("ConnectTimeOut", 5.0f, [this, attempt] {
        if (m_attemptConnected.load() >= attempt) return;
        ConnectTimeOut();
    });
}

void NetworkMsgManager::HeartLoop() {
    if (m_sceneInd != 1) return;
    bool reconnect = false;
    {
        std::lock_guard lock(m_heartLock);
        if (m_IsReconnect) {
            // Counts ticks spent reconnecting. With a maximum of 3, the third tick sets
            // m_isBackLogin, after which OnUpdate shows the dialog instead of trying again.
            if (m_ReconnectTime < m_ReconnectTimeMax) ++m_ReconnectTime;
            if (m_ReconnectTime >= m_ReconnectTimeMax) {
                m_ReconnectTime = m_ReconnectTimeMax;
                NetManager::Instance().m_isBackLogin = true;
            }
        }
        // The index moves on every second tick: after Reset, counts 0, 1, 2, 3 give indexes 1, 1,
        // 2, 2.
        if (m_HeartCount % 2 == 0) ++m_HeartSendIndex;
        ++m_HeartCount;
        reconnect = m_LiftNum <= 0 && !NetManager::Instance().m_isBackLogin && !m_IsReconnect;
    }
    // ReConnect takes m_heartLock itself, so it is called once the block above has released it.
    if (reconnect) ReConnect();
}

void NetworkMsgManager::HeartRec(std::int64_t index) {
    std::lock_guard lock(m_heartLock);
    // An answer to an older index is ignored; a matching one raises m_LiftNum by one, up to
    // m_LiftNumMax.
    if (index == m_HeartSendIndex) m_LiftNum = std::min(m_LiftNum + 1, m_LiftNumMax.load());
}

NetworkMsgManager::Delivery NetworkMsgManager::deliver(std::int32_t id, MsgData message) {
    // Held through recMsg so that the component cannot go away meanwhile: its onDestroy needs the
    // same lock to step down.
    std::lock_guard lock(instanceLock());
    if (!myInstance()) return Delivery::NoManager;
    return myInstance()->recMsg(id, std::move(message)) ? Delivery::Queued : Delivery::QueueFull;
}

void NetworkMsgManager::ResetCurrent() {
    std::lock_guard lock(instanceLock());
    if (myInstance()) myInstance()->Reset();
}

void NetworkMsgManager::SetReconnectingCurrent(bool reconnecting) {
    std::lock_guard lock(instanceLock());
    if (myInstance()) myInstance()->m_IsReconnect = reconnecting;
}

void NetworkMsgManager::showUnstable() {
    platform::log::warn(std::string("connection lost and not recovered: ") + NetManager::kUnstableText);
    // Both buttons only close the dialog.
    auto page = std::make_shared<platform::Ref<platform::GameObject>>();
    // The closure needs the dialog, which exists only once popTipsDialog returns, so both copies
    // share a holder that is filled afterwards.
    auto close = [page] {
        if (*page) platform::destroy(page->get());
    };
    *page = PopDialogControl::Instance().popTipsDialog(NetManager::kUnstableText, close, close);
}

}  // namespace gyro
