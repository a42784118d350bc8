#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct ShopDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t GemAmount = 0;
    std::int32_t ExtraGems = 0;
    std::int32_t Price = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},GemAmount: {},ExtraGems: {},Price: {}", ID, Item_ID, GemAmount, ExtraGems, Price);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &ShopDataDefine::ID),
                               platform::json::field("Item_ID", &ShopDataDefine::Item_ID),
                               platform::json::field("GemAmount", &ShopDataDefine::GemAmount),
                               platform::json::field("ExtraGems", &ShopDataDefine::ExtraGems),
                               platform::json::field("Price", &ShopDataDefine::Price));
    }
};

}  // namespace gyro
