#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct AdventurerNameDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string AdventurerName;

    std::string ToString() const { return fmt::format("ID: {},Item_ID: {},AdventurerName: {}", ID, Item_ID, AdventurerName); }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &AdventurerNameDefine::ID),
                               platform::json::field("Item_ID", &AdventurerNameDefine::Item_ID),
                               platform::json::field("AdventurerName", &AdventurerNameDefine::AdventurerName));
    }
};

}  // namespace gyro
