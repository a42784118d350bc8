#pragma once
// A message from the server waiting for its handler. The base carries no data; the two
// kinds the client makes carry a decoded TCP message or an HTTP reply's data text.

#include <cstdint>
#include <memory>
#include <string>

#include "net/RequestMsgBase.h"

namespace gyro {

class ResponseMsgBase {
public:
    virtual ~ResponseMsgBase() = default;

    void setType(std::int32_t type) { m_Type = type; }
    std::int32_t getType() const { return m_Type; }
    void setActionId(std::int32_t id) { m_ActionId = id; }
    std::int32_t getActionId() const { return m_ActionId; }
    virtual void setData(MsgData data) {
        (void)std::move(data);
    }  // NOLINT(performance-unnecessary-value-param): overrides keep it
    virtual const MsgData& getData() const {
        static const MsgData none;
        return none;
    }

private:
    std::int32_t m_Type = 0;
    std::int32_t m_ActionId = 0;
};

// A response that keeps its data (TCP messages: type 1; HTTP replies: type 0).
class DataResponse : public ResponseMsgBase {
public:
    DataResponse(std::int32_t type, std::int32_t actionId, MsgData data) : m_Data(std::move(data)) {
        setType(type);
        setActionId(actionId);
    }
    void setData(MsgData data) override { m_Data = std::move(data); }
    const MsgData& getData() const override { return m_Data; }

private:
    MsgData m_Data;
};

}  // namespace gyro
