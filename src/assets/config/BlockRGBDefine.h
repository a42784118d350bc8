#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct BlockRGBDefine {
    std::int32_t ID = 0;
    std::int32_t R = 0;
    std::int32_t G = 0;
    std::int32_t B = 0;

    std::string ToString() const { return fmt::format("ID: {},R: {} G: {}, B: {},", ID, R, G, B); }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &BlockRGBDefine::ID), platform::json::field("R", &BlockRGBDefine::R),
                               platform::json::field("G", &BlockRGBDefine::G), platform::json::field("B", &BlockRGBDefine::B));
    }
};

}  // namespace gyro
