#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct NpcLevelDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t Level = 0;
    std::int32_t ExpRequired = 0;
    std::int32_t ServeLimit = 0;
    std::string LevelupReward;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Level: {},ExpRequired: {},ServeLimit: {},LevelupReward: {}", ID, Item_ID, Level,
                           ExpRequired, ServeLimit, LevelupReward);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &NpcLevelDefine::ID),
                               platform::json::field("Item_ID", &NpcLevelDefine::Item_ID),
                               platform::json::field("Level", &NpcLevelDefine::Level),
                               platform::json::field("ExpRequired", &NpcLevelDefine::ExpRequired),
                               platform::json::field("ServeLimit", &NpcLevelDefine::ServeLimit),
                               platform::json::field("LevelupReward", &NpcLevelDefine::LevelupReward));
    }
};

}  // namespace gyro
