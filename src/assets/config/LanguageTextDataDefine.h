#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct LanguageTextDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Content;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Content: {}", ID, Item_ID, Content);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static LanguageTextDataDefine fromJson(const nlohmann::json& j) {
        LanguageTextDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Content = j.value("Content", r.Content);
        return r;
    }
};

}  // namespace gyro
