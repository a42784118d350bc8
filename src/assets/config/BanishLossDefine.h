#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct BanishLossDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t LossAmount = 0;
    std::int32_t LossWeight = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},LossAmount: {},LossWeight: {}", ID, Item_ID, LossAmount, LossWeight);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static BanishLossDefine fromJson(const nlohmann::json& j) {
        BanishLossDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.LossAmount = j.value("LossAmount", r.LossAmount);
        r.LossWeight = j.value("LossWeight", r.LossWeight);
        return r;
    }
};

}  // namespace gyro
