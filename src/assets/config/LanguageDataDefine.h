#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct LanguageDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Language;
    std::string Identifier;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Language: {},Identifier: {}", ID, Item_ID, Language, Identifier);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static LanguageDataDefine fromJson(const nlohmann::json& j) {
        LanguageDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.Language = j.value("Language", r.Language);
        r.Identifier = j.value("Identifier", r.Identifier);
        return r;
    }
};

}  // namespace gyro
