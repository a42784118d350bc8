#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct QuestAreaDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string AreaName;
    std::string AreaDescription;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},AreaName: {},AreaDescription: {}", ID, Item_ID, AreaName, AreaDescription);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &QuestAreaDefine::ID),
                               platform::json::field("Item_ID", &QuestAreaDefine::Item_ID),
                               platform::json::field("AreaName", &QuestAreaDefine::AreaName),
                               platform::json::field("AreaDescription", &QuestAreaDefine::AreaDescription));
    }
};

}  // namespace gyro
