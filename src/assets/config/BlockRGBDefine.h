#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct BlockRGBDefine {
    std::int32_t ID = 0;
    std::int32_t R = 0;
    std::int32_t G = 0;
    std::int32_t B = 0;

    std::string ToString() const {
        return fmt::format("ID: {},R: {} G: {}, B: {},", ID, R, G, B);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static BlockRGBDefine fromJson(const nlohmann::json& j) {
        BlockRGBDefine r;
        r.ID = j.value("ID", r.ID);
        r.R = j.value("R", r.R);
        r.G = j.value("G", r.G);
        r.B = j.value("B", r.B);
        return r;
    }
};

}  // namespace gyro
