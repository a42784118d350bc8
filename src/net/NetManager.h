#pragma once
// The network facade: owns the TCP client, routes requests by kind (TCP or HTTP), decodes
// received bodies and hands them to the message manager, and watches the connection once
// per frame of the main loop.

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include <google/protobuf/message.h>

#include "frame/Singleton.h"
#include "net/ByteBuffer.h"
#include "net/RequestMsgBase.h"
#include "net/SocketClient.h"

namespace gyro {

class HttpClient;

class NetManager : public Util::Singleton<NetManager>, private SocketClient::Events {
public:
    NetManager();
    ~NetManager() override;

    SocketClient& socketClient();

    void Init() override;
    void SendConnect();
    bool IsConnected();
    void OnRemove();
    void SendClose();

    // False when the request could not be handed on (unknown kind, no payload of its kind).
    bool SendMessage(const RequestMsgBase& request);
    // False when the message did not go into the write queue (logged).
    bool SendTcpMessage(const google::protobuf::Message& message);
    bool SendTcpMessage(Net::ByteBuffer& buffer);
    void SendHttpMessage(const RequestMsgBase& request);

    void OnConnect();
    void OnDisConnect();
    void ReConnect();
    void DoReconnect();

    void DispatchTcpProto(std::int32_t protoId, std::size_t length, Net::ByteBuffer& buffer);
    void DispatchHttpProto(std::int32_t protoId, const std::string& data);

    void OnUpdate();

    // Blocks until every HTTP request in flight has been answered (shutdown, tests).
    void WaitForHttp();

    std::atomic<bool> m_isBackLogin{false};
    std::atomic<bool> m_isNeedConnect{false};
    std::string m_Sid;
    std::string m_Uid;
    std::string m_Sign;
    std::int32_t m_MsgId = 0;
    std::int32_t m_connectNum = 0;
    std::atomic<std::int32_t> numA{0};

    // The text of the failure dialog shown when the connection is lost for good.
    static constexpr const char* kUnstableText = "网络不稳定，请检查网络！";

private:
    void onConnectStarted() override;
    void onConnected() override;
    void onDisconnected() override;
    void onFrame(std::uint16_t protoId, std::size_t length, Net::ByteBuffer& buffer) override;
    void reapHttp(bool all);

    std::once_flag m_clientOnce;
    std::unique_ptr<SocketClient> _socketClient;
    std::mutex m_httpLock;
    std::list<std::unique_ptr<HttpClient>> m_http;
};

}  // namespace gyro
