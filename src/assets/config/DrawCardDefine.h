#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct DrawCardDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Item;
    std::int32_t Odds = 0;
    std::int32_t Group = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Item: {},Odds: {},Group: {}", ID, Item_ID, Item, Odds, Group);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static DrawCardDefine fromJson(const nlohmann::json& j) {
        DrawCardDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Item = j.value("Item", r.Item);
        r.Odds = j.value("Odds", r.Odds);
        r.Group = j.value("Group", r.Group);
        return r;
    }
};

}  // namespace gyro
