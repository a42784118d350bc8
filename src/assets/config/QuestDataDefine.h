#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct QuestDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t QuestLength = 0;
    std::int32_t QuestTimes = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},QuestLength: {},QuestTimes: {}", ID, Item_ID, QuestLength, QuestTimes);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &QuestDataDefine::ID),
                               platform::json::field("Item_ID", &QuestDataDefine::Item_ID),
                               platform::json::field("QuestLength", &QuestDataDefine::QuestLength),
                               platform::json::field("QuestTimes", &QuestDataDefine::QuestTimes));
    }
};

}  // namespace gyro
