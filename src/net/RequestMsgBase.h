#pragma once
// A request to the server: type 1 goes over TCP with a message object as its data, type 0
// over HTTP with a data text.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include <google/protobuf/message.h>

namespace gyro {

// The payload of a request or response: nothing, a message object or a text.
using MsgData = std::variant<std::monostate, std::shared_ptr<const google::protobuf::Message>, std::string>;

class RequestMsgBase {
public:
    static constexpr std::int32_t kHttp = 0;
    static constexpr std::int32_t kTcp = 1;

    virtual ~RequestMsgBase() = default;

    void setType(std::int32_t type) { m_Type = type; }
    std::int32_t getType() const { return m_Type; }
    void setActionId(std::int32_t id) { m_ActionId = id; }
    std::int32_t getActionId() const { return m_ActionId; }
    void setData(MsgData data) { m_Data = std::move(data); }
    virtual const MsgData& getData() const { return m_Data; }

private:
    std::int32_t m_Type = 0;
    std::int32_t m_ActionId = 0;
    MsgData m_Data;
};

}  // namespace gyro
