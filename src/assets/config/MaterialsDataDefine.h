/*
 * Holds one material row as plain values, filled through the key table in jsonFields and printed
 * by ToString. The members, the key table and the format string are three separate lists, so a new
 * member has to be added to each of them to be both read and printed.
 */
#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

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
    // Lower case, unlike its neighbours; the JSON key is spelled the same way, and JSON keys are
    // case-sensitive.
    std::int32_t time = 0;

    // Values go in unescaped, so a comma inside Description looks like a separator. A row with ID
    // 3 and Item_ID 7 starts "ID: 3,Item_ID: 7,Materials: ".
    std::string ToString() const {
        return fmt::format(
            "ID: {},Item_ID: {},Materials: {},Type: {},Location: {},Obtain_Weight: {},Require_Level: {},Price: {},Value: "
            "{},Description: {},time: {}",
            ID, Item_ID, Materials, Type, Location, Obtain_Weight, Require_Level, Price, Value, Description, time);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        // Keys are string literals, independent of the member names: renaming a member leaves the
        // expected JSON key unchanged.
        return std::make_tuple(platform::json::field("ID", &MaterialsDataDefine::ID),
                               platform::json::field("Item_ID", &MaterialsDataDefine::Item_ID),
                               platform::json::field("Materials", &MaterialsDataDefine::Materials),
                               platform::json::field("Type", &MaterialsDataDefine::Type),
                               platform::json::field("Location", &MaterialsDataDefine::Location),
                               platform::json::field("Obtain_Weight", &MaterialsDataDefine::Obtain_Weight),
                               platform::json::field("Require_Level", &MaterialsDataDefine::Require_Level),
                               platform::json::field("Price", &MaterialsDataDefine::Price),
                               platform::json::field("Value", &MaterialsDataDefine::Value),
                               platform::json::field("Description", &MaterialsDataDefine::Description),
                               platform::json::field("time", &MaterialsDataDefine::time));
    }
};

}  // namespace gyro
