#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct MaterialsDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Materials;
    std::int32_t Type = 0;
    std::int32_t Location = 0;
    std::int32_t Obtain_Weight = 0;
    std::int32_t Require_Level = 0;
    std::int32_t Price = 0;
    std::int32_t Value = 0;
    std::string Description;
    std::int32_t time = 0;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Materials: {},Type: {},Location: {},Obtain_Weight: {},Require_Level: {},Price: {},Value: {},Description: {},time: {}", ID, Item_ID, Materials, Type, Location, Obtain_Weight, Require_Level, Price, Value, Description, time);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static MaterialsDataDefine fromJson(const nlohmann::json& j) {
        MaterialsDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Materials = j.value("Materials", r.Materials);
        r.Type = j.value("Type", r.Type);
        r.Location = j.value("Location", r.Location);
        r.Obtain_Weight = j.value("Obtain_Weight", r.Obtain_Weight);
        r.Require_Level = j.value("Require_Level", r.Require_Level);
        r.Price = j.value("Price", r.Price);
        r.Value = j.value("Value", r.Value);
        r.Description = j.value("Description", r.Description);
        r.time = j.value("time", r.time);
        return r;
    }
};

}  // namespace gyro
