#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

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

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(
            platform::json::field("ID", &DrawCardDefine::ID), platform::json::field("Item_ID", &DrawCardDefine::Item_ID),
            platform::json::field("Item", &DrawCardDefine::Item), platform::json::field("Odds", &DrawCardDefine::Odds),
            platform::json::field("Group", &DrawCardDefine::Group));
    }
};

}  // namespace gyro
