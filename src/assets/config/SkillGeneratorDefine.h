#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct SkillGeneratorDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t SkillNumber = 0;
    std::int32_t SkillWeight = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},SkillNumber: {},SkillWeight: {}", ID, Item_ID, SkillNumber, SkillWeight);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &SkillGeneratorDefine::ID),
                               platform::json::field("Item_ID", &SkillGeneratorDefine::Item_ID),
                               platform::json::field("SkillNumber", &SkillGeneratorDefine::SkillNumber),
                               platform::json::field("SkillWeight", &SkillGeneratorDefine::SkillWeight));
    }
};

}  // namespace gyro
