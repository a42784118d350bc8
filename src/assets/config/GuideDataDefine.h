#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/json/JsonFields.h"

namespace gyro {

struct GuideDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string TaskContent;
    std::string TaskRequireText;
    std::string TaskRequire;
    std::string TaskReward;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},TaskContent: {},TaskRequireText: {},TaskRequire: {},TaskReward: {}", ID, Item_ID,
                           TaskContent, TaskRequireText, TaskRequire, TaskReward);
    }

    // Read through platform::json: a member of the wrong type, or an integer outside its
    // member's type, refuses the record.
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("ID", &GuideDataDefine::ID),
                               platform::json::field("Item_ID", &GuideDataDefine::Item_ID),
                               platform::json::field("TaskContent", &GuideDataDefine::TaskContent),
                               platform::json::field("TaskRequireText", &GuideDataDefine::TaskRequireText),
                               platform::json::field("TaskRequire", &GuideDataDefine::TaskRequire),
                               platform::json::field("TaskReward", &GuideDataDefine::TaskReward));
    }
};

}  // namespace gyro
