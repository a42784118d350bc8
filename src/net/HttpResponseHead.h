#pragma once
// The JSON body of a reply. Only result, actionId and data are used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gyro {

struct HttpResponseHead {
    std::int64_t result = 0;  // 0: success
    std::int64_t msgId = 0;
    std::string errMsg;
    std::int32_t actionId = 0;
    std::string data;
    std::string sign;

    // nullopt when the text is not a JSON object or a used member is missing or of another type.
    static std::optional<HttpResponseHead> parse(std::string_view text);
};

}  // namespace gyro
