#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct StatsDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Stats;
    std::string StatsDescr;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Stats: {},StatsDescr: {}", ID, Item_ID, Stats, StatsDescr);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static StatsDataDefine fromJson(const nlohmann::json& j) {
        StatsDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Stats = j.value("Stats", r.Stats);
        r.StatsDescr = j.value("StatsDescr", r.StatsDescr);
        return r;
    }
};

}  // namespace gyro
