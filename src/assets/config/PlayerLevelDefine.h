#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct PlayerLevelDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t Level = 0;
    std::int32_t ExpRequired = 0;
    std::string LevelupReward;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Level: {},ExpRequired: {},LevelupReward: {}", ID, Item_ID, Level, ExpRequired, LevelupReward);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static PlayerLevelDefine fromJson(const nlohmann::json& j) {
        PlayerLevelDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Level = j.value("Level", r.Level);
        r.ExpRequired = j.value("ExpRequired", r.ExpRequired);
        r.LevelupReward = j.value("LevelupReward", r.LevelupReward);
        return r;
    }
};

}  // namespace gyro
