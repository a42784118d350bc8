#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct BanishLossDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t LossAmount = 0;
    std::int32_t LossWeight = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},LossAmount: {},LossWeight: {}", ID, Item_ID, LossAmount, LossWeight);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &BanishLossDefine::ID),
                               platform::json::field("Item_ID", &BanishLossDefine::Item_ID),
                               platform::json::field("LossAmount", &BanishLossDefine::LossAmount),
                               platform::json::field("LossWeight", &BanishLossDefine::LossWeight));
    }
};

}  // namespace gyro
