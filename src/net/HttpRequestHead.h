#pragma once
// The JSON body of a signed request; members go out in this order.

#include <cstdint>
#include <string>

namespace gyro {

struct HttpRequestHead {
    std::int32_t msgId = 0;
    std::string sid;
    std::int32_t uid = 0;
    std::int32_t actionId = 0;
    std::string sign;
    std::string data;

    // Compact JSON; throws std::invalid_argument when a text is not valid UTF-8.
    std::string toJson() const;
};

}  // namespace gyro
