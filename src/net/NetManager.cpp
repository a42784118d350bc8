/*
 * Connects the message manager with the TCP client and the HTTP clients. Outgoing requests enter
 * at SendMessage, which picks the transport by type. Incoming TCP frames arrive through onFrame
 * and HTTP replies through DispatchHttpProto, and both end in NetworkMsgManager::deliver. A lost
 * connection only raises m_isNeedConnect; OnUpdate, called from the manager's update, later
 * chooses between a new attempt and the failure dialog.
 */
#include "net/NetManager.h"

#include <google/protobuf/descriptor.h>

#include "net/HttpClient.h"
#include "net/HttpUrlConst.h"
#include "net/NetworkMsgManager.h"
#include "net/ProtoDic.h"
#include "net/ResponseMsgBase.h"
#include "platform/log/Log.h"

namespace gyro {

NetManager::NetManager() = default;

NetManager::~NetManager() {
    // HTTP jobs end first, since their replies are dispatched through this class. The socket
    // client goes next, while the object is still whole and its event overrides can be called.
    WaitForHttp();
    _socketClient.reset();
}

SocketClient& NetManager::socketClient() {
    // The client may be asked for from several threads; call_once lets one of them create it while
    // the others wait.
    std::call_once(m_clientOnce,
                   [this] { _socketClient = std::make_unique<SocketClient>(static_cast<SocketClient::Events&>(*this)); });
    return *_socketClient;
}

void NetManager::Init() { socketClient().Init(); }
void NetManager::SendConnect() { socketClient().SendConnect(); }
bool NetManager::IsConnected() { return socketClient().IsConnected(); }
void NetManager::OnRemove() { socketClient().OnRemove(); }

void NetManager::SendClose() {
    socketClient().SendClose();
    // Received messages not yet handled are dropped too, along with both send queues.
    if (auto* mgr = NetworkMsgManager::Instance()) mgr->clear();
}

bool NetManager::SendMessage(const RequestMsgBase& request) {
    switch (request.getType()) {
        case RequestMsgBase::kTcp: {
            const auto* message = std::get_if<std::shared_ptr<const google::protobuf::Message>>(&request.getData());
            if (!message || !*message) {
                platform::log::errorf("TCP request {} carries no message", request.getActionId());
                return false;
            }
            return SendTcpMessage(**message);
        }
        case RequestMsgBase::kHttp: SendHttpMessage(request); return true;
        default: return true;
    }
}

bool NetManager::SendTcpMessage(const google::protobuf::Message& message) {
    const auto* type = message.GetDescriptor();
    // Only registered types have an id to send, so this check comes before the lookup.
    if (!ProtoDic::ContainSendProtoType(type)) {
        platform::log::error("不存协议类型");
        return false;
    }
    const std::int32_t id = ProtoDic::GetProtoIdBySendProtoType(type);
    const std::string body = message.SerializeAsString();
    if (body.size() > 65535) {
        platform::log::errorf("message {} of {} bytes is longer than a frame can carry; dropped", type->full_name(), body.size());
        return false;
    }
    Net::ByteBuffer buffer;
    buffer.WriteByte(0);
    buffer.WriteInt(0);
    // The id travels as 16 bits, the width in which onFrame receives it.
    buffer.WriteShort(static_cast<std::uint16_t>(id));
    buffer.WriteString(body);
    return SendTcpMessage(buffer);
}

bool NetManager::SendTcpMessage(Net::ByteBuffer& buffer) { return socketClient().SendMessage(buffer); }

void NetManager::SendHttpMessage(const RequestMsgBase& request) {
    const auto url = HttpUrlConst::UrlFor(request.getActionId());
    if (!url) return;  // no endpoint for this action id
    const auto* text = std::get_if<std::string>(&request.getData());
    auto client = std::make_unique<HttpClient>();
    HttpClient* raw = client.get();
    {
        // The list owns the client before its job exists, so the job always has a live object to
        // work on.
        std::lock_guard lock(m_httpLock);
        m_http.push_back(std::move(client));
    }
    // The new client is not finished yet, so this pass leaves it in the list and raw stays valid
    // for Init.
    reapHttp(false);
    raw->Init(*url, text ? *text : std::string(), request.getActionId());
}

void NetManager::reapHttp(bool all) {
    // Declared outside the locked block so that the clients die after the lock is released. With
    // all set, unfinished clients are moved here as well, and their destructors block until the
    // jobs end.
    std::list<std::unique_ptr<HttpClient>> done;
    {
        std::lock_guard lock(m_httpLock);
        for (auto it = m_http.begin(); it != m_http.end();) {
            if (all || (*it)->finished()) {
                done.push_back(std::move(*it));
                it = m_http.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Destroying a client waits for its request to end; done outside the lock.
}

void NetManager::WaitForHttp() { reapHttp(true); }

void NetManager::OnConnect() {
    platform::log::info("======连接========");
    NetworkMsgManager::ResetCurrent();
}

void NetManager::OnDisConnect() {
    platform::log::error("======断开连接========");
    // Clearing the reconnect mark lets NetworkMsgManager::ReConnect start another attempt when
    // OnUpdate sees the flag set below.
    NetworkMsgManager::SetReconnectingCurrent(false);
    m_isNeedConnect = true;
}

void NetManager::ReConnect() {
    platform::log::info("======断开连接========");
    DoReconnect();
}

void NetManager::DoReconnect() { socketClient().SendConnect(); }

void NetManager::DispatchTcpProto(std::int32_t protoId, std::size_t length, Net::ByteBuffer& buffer) {
    std::unique_ptr<google::protobuf::Message> message(ProtoDic::TryNewRecMessage(protoId));
    if (!message) {
        platform::log::error("未知协议号");
        return;
    }
    platform::log::infof("接收协议号:{}num:{}", protoId, numA.fetch_add(1));
    // Any standard exception in here, including the decode failure thrown below, is logged and
    // costs only this frame.
    try {
        const auto body = buffer.ReadSpan(length);
        if (!message->ParseFromArray(body.data(), static_cast<int>(body.size())))
            throw std::runtime_error("body does not decode");
        const auto delivery =
            NetworkMsgManager::deliver(protoId, std::shared_ptr<const google::protobuf::Message>(std::move(message)));
        // A full queue would mean a gap in the TCP messages, so the connection is given up instead
        // of skipping one.
        if (delivery == NetworkMsgManager::Delivery::QueueFull && socketClient().CloseAsLost())
            platform::log::error("the received queue is full; the connection is closed as lost");
    } catch (const std::exception&) {
        platform::log::error("接收协议号:" + std::to_string(protoId) + "error");
    }
}

void NetManager::DispatchHttpProto(std::int32_t protoId, const std::string& data) {
    if (NetworkMsgManager::deliver(protoId, data) == NetworkMsgManager::Delivery::QueueFull)
        platform::log::errorf("the received queue is full; the HTTP reply of action {} is dropped", protoId);
}

void NetManager::OnUpdate() {
    reapHttp(false);
    if (IsConnected() || !m_isNeedConnect) return;
    // Cleared first, so each reported loss is acted on once; a failed attempt raises it again
    // through OnDisConnect.
    m_isNeedConnect = false;
    auto* mgr = NetworkMsgManager::Instance();
    // Reconnecting needs a non-zero scene and m_isBackLogin unset. HeartLoop sets that flag after
    // too many ticks without success, and the loss then ends in the dialog.
    if (!m_isBackLogin && mgr && mgr->m_sceneInd != 0) {
        mgr->ReConnect();
        return;
    }
    if (mgr) mgr->clear();
    NetworkMsgManager::showUnstable();
}

void NetManager::onConnectStarted() {
    if (auto* mgr = NetworkMsgManager::Instance()) mgr->scheduleConnectTimeOut();
}

void NetManager::onConnected() { OnConnect(); }
void NetManager::onDisconnected() { OnDisConnect(); }

void NetManager::onFrame(std::uint16_t protoId, std::size_t length, Net::ByteBuffer& buffer) {
    DispatchTcpProto(protoId, length, buffer);
}

}  // namespace gyro
