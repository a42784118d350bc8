#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct PlayerLevelDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t Level = 0;
    std::int32_t ExpRequired = 0;
    std::string LevelupReward;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Level: {},ExpRequired: {},LevelupReward: {}", ID, Item_ID, Level, ExpRequired,
                           LevelupReward);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &PlayerLevelDefine::ID),
                               platform::json::field("Item_ID", &PlayerLevelDefine::Item_ID),
                               platform::json::field("Level", &PlayerLevelDefine::Level),
                               platform::json::field("ExpRequired", &PlayerLevelDefine::ExpRequired),
                               platform::json::field("LevelupReward", &PlayerLevelDefine::LevelupReward));
    }
};

}  // namespace gyro
