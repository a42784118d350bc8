#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct StatsDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Stats;
    std::string StatsDescr;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Stats: {},StatsDescr: {}", ID, Item_ID, Stats, StatsDescr);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &StatsDataDefine::ID),
                               platform::json::field("Item_ID", &StatsDataDefine::Item_ID),
                               platform::json::field("Stats", &StatsDataDefine::Stats),
                               platform::json::field("StatsDescr", &StatsDataDefine::StatsDescr));
    }
};

}  // namespace gyro
