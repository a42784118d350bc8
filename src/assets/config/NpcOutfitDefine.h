#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct NpcOutfitDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::int32_t Type = 0;
    std::string PartName_;
    std::string Part;
    std::string PartName;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Type: {},Part: {},PartName: {}", ID, Item_ID, Type, Part, PartName);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(
            platform::json::field("ID", &NpcOutfitDefine::ID), platform::json::field("Item_ID", &NpcOutfitDefine::Item_ID),
            platform::json::field("Type", &NpcOutfitDefine::Type),
            platform::json::field("PartName_", &NpcOutfitDefine::PartName_),
            platform::json::field("Part", &NpcOutfitDefine::Part), platform::json::field("PartName", &NpcOutfitDefine::PartName));
    }
};

}  // namespace gyro
