#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static NpcOutfitDefine fromJson(const nlohmann::json& j) {
        NpcOutfitDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Type = j.value("Type", r.Type);
        r.PartName_ = j.value("PartName_", r.PartName_);
        r.Part = j.value("Part", r.Part);
        r.PartName = j.value("PartName", r.PartName);
        return r;
    }
};

}  // namespace gyro
