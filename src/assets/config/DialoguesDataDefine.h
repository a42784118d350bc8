#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct DialoguesDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Dialogues;
    std::int32_t TalkLabel = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Dialogues: {},TalkLabel: {}", ID, Item_ID, Dialogues, TalkLabel);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static DialoguesDataDefine fromJson(const nlohmann::json& j) {
        DialoguesDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Dialogues = j.value("Dialogues", r.Dialogues);
        r.TalkLabel = j.value("TalkLabel", r.TalkLabel);
        return r;
    }
};

}  // namespace gyro
