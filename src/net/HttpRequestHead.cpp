/*
 * Writes a request head as JSON text; ordered_json keeps the insertion order, and callers need not
 * know the JSON library's own exception type.
 */
#include "net/HttpRequestHead.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace gyro {

std::string HttpRequestHead::toJson() const {
    nlohmann::ordered_json j;
    j["msgId"] = msgId;
    j["sid"] = sid;
    j["uid"] = uid;
    j["actionId"] = actionId;
    j["sign"] = sign;
    j["data"] = data;
    try {
        return j.dump();
    } catch (const nlohmann::json::type_error& e) {
        throw std::invalid_argument(e.what());
    }
}

}  // namespace gyro
