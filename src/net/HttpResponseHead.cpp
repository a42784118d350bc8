/*
 * Reads a reply body into a head, using two lookups that treat a missing member and one of the
 * wrong type alike. Required members then reject the reply, optional ones fall back to a default.
 */
#include "net/HttpResponseHead.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace gyro {

std::optional<HttpResponseHead> HttpResponseHead::parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto integer = [&](const char* key) -> std::optional<std::int64_t> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<std::int64_t>();
    };
    auto text_ = [&](const char* key) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    HttpResponseHead h;
    const auto result = integer("result");
    const auto actionId = integer("actionId");
    if (!result || !actionId) return std::nullopt;
    // Checked before narrowing: 4294968297 would otherwise turn into action 1001.
    if (*actionId < std::numeric_limits<std::int32_t>::min() || *actionId > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    h.result = *result;
    h.actionId = static_cast<std::int32_t>(*actionId);
    // Missing or null data leaves the text empty; a number or object rejects the reply.
    if (auto d = text_("data"))
        h.data = *d;
    else if (j.contains("data") && !j["data"].is_null())
        return std::nullopt;
    h.msgId = integer("msgId").value_or(0);
    h.errMsg = text_("errMsg").value_or("");
    h.sign = text_("sign").value_or("");
    return h;
}

}  // namespace gyro
