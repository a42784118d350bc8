#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static ShopDataDefine fromJson(const nlohmann::json& j) {
        ShopDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.GemAmount = j.value("GemAmount", r.GemAmount);
        r.ExtraGems = j.value("ExtraGems", r.ExtraGems);
        r.Price = j.value("Price", r.Price);
        return r;
    }
};

}  // namespace gyro
