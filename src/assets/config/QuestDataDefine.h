#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct QuestDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t QuestLength = 0;
    std::int32_t QuestTimes = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},QuestLength: {},QuestTimes: {}", ID, Item_ID, QuestLength, QuestTimes);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static QuestDataDefine fromJson(const nlohmann::json& j) {
        QuestDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.QuestLength = j.value("QuestLength", r.QuestLength);
        r.QuestTimes = j.value("QuestTimes", r.QuestTimes);
        return r;
    }
};

}  // namespace gyro
