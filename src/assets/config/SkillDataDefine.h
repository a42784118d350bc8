/*
 * Holds one skill row as plain values, filled through the key table in jsonFields and printed by
 * ToString. Its identifier is read from the key "SkillID", so code that handles several row types
 * cannot count on a member called ID here.
 */
#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct SkillDataDefine {
    std::int32_t SkillID = 0;
    std::int32_t Item_ID = 0;
    std::string SkillName;
    std::int32_t CurrentSkillLevel = 0;
    std::int32_t ExpRequired = 0;
    std::string Description;
    // A single integer despite the struct's similar name; like the other integers here it tops out
    // at 2147483647, so 2147483648 in the JSON refuses the row.
    std::int32_t SkillData = 0;
    std::int32_t SameSkill = 0;
    std::int32_t GoodBad = 0;
    std::int32_t Upgradable = 0;

    // SkillName and CurrentSkillLevel are preceded by a comma and a space, the other labels by a
    // comma alone, which matters to anything that compares or splits this text.
    std::string ToString() const {
        return fmt::format(
            "SkillID: {},Item_ID: {}, SkillName: {}, CurrentSkillLevel: {},ExpRequired: {},Description: {},SkillData: "
            "{},SameSkill: {},GoodBad: {},Upgradable: {}",
            SkillID, Item_ID, SkillName, CurrentSkillLevel, ExpRequired, Description, SkillData, SameSkill, GoodBad, Upgradable);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        // Each entry holds a pointer to a member, not a value, so the table needs no row to exist
        // and serves every row.
        return std::make_tuple(platform::json::field("SkillID", &SkillDataDefine::SkillID),
                               platform::json::field("Item_ID", &SkillDataDefine::Item_ID),
                               platform::json::field("SkillName", &SkillDataDefine::SkillName),
                               platform::json::field("CurrentSkillLevel", &SkillDataDefine::CurrentSkillLevel),
                               platform::json::field("ExpRequired", &SkillDataDefine::ExpRequired),
                               platform::json::field("Description", &SkillDataDefine::Description),
                               platform::json::field("SkillData", &SkillDataDefine::SkillData),
                               platform::json::field("SameSkill", &SkillDataDefine::SameSkill),
                               platform::json::field("GoodBad", &SkillDataDefine::GoodBad),
                               platform::json::field("Upgradable", &SkillDataDefine::Upgradable));
    }
};

}  // namespace gyro
