#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct QuestNameDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string QuestName;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},QuestName: {}", ID, Item_ID, QuestName);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static QuestNameDefine fromJson(const nlohmann::json& j) {
        QuestNameDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.QuestName = j.value("QuestName", r.QuestName);
        return r;
    }
};

}  // namespace gyro
