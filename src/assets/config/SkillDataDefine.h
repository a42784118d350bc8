#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct SkillDataDefine {
    std::int32_t SkillID = 0;
    std::int32_t Item_ID = 0;
    std::string SkillName;
    std::int32_t CurrentSkillLevel = 0;
    std::int32_t ExpRequired = 0;
    std::string Description;
    std::int32_t SkillData = 0;
    std::int32_t SameSkill = 0;
    std::int32_t GoodBad = 0;
    std::int32_t Upgradable = 0;

    std::string ToString() const {
        return fmt::format("SkillID: {},Item_ID: {}, SkillName: {}, CurrentSkillLevel: {},ExpRequired: {},Description: {},SkillData: {},SameSkill: {},GoodBad: {},Upgradable: {}", SkillID, Item_ID, SkillName, CurrentSkillLevel, ExpRequired, Description, SkillData, SameSkill, GoodBad, Upgradable);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static SkillDataDefine fromJson(const nlohmann::json& j) {
        SkillDataDefine r;
        r.SkillID = j.value("SkillID", r.SkillID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.SkillName = j.value("SkillName", r.SkillName);
        r.CurrentSkillLevel = j.value("CurrentSkillLevel", r.CurrentSkillLevel);
        r.ExpRequired = j.value("ExpRequired", r.ExpRequired);
        r.Description = j.value("Description", r.Description);
        r.SkillData = j.value("SkillData", r.SkillData);
        r.SameSkill = j.value("SameSkill", r.SameSkill);
        r.GoodBad = j.value("GoodBad", r.GoodBad);
        r.Upgradable = j.value("Upgradable", r.Upgradable);
        return r;
    }
};

}  // namespace gyro
