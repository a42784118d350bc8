#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct LanguageDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string Language;
    std::string Identifier;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},Language: {},Identifier: {}", ID, Item_ID, Language, Identifier);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &LanguageDataDefine::ID),
                               platform::json::field("Item_ID", &LanguageDataDefine::Item_ID),
                               platform::json::field("Language", &LanguageDataDefine::Language),
                               platform::json::field("Identifier", &LanguageDataDefine::Identifier));
    }
};

}  // namespace gyro
