#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct SkillGeneratorDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t SkillNumber = 0;
    std::int32_t SkillWeight = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},SkillNumber: {},SkillWeight: {}", ID, Item_ID, SkillNumber, SkillWeight);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static SkillGeneratorDefine fromJson(const nlohmann::json& j) {
        SkillGeneratorDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.SkillNumber = j.value("SkillNumber", r.SkillNumber);
        r.SkillWeight = j.value("SkillWeight", r.SkillWeight);
        return r;
    }
};

}  // namespace gyro
