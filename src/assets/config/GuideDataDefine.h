#pragma once
// One row of a JSON configuration list; members carry the field names.

#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gyro {

struct GuideDataDefine {
    std::int32_t ID = 0;
    std::int32_t Item_ID = 0;
    std::string TaskContent;
    std::string TaskRequireText;
    std::string TaskRequire;
    std::string TaskReward;

    std::string ToString() const {
        return fmt::format("ID: {},Item_ID: {},TaskContent: {},TaskRequireText: {},TaskRequire: {},TaskReward: {}", ID, Item_ID, TaskContent, TaskRequireText, TaskRequire, TaskReward);
    }

    // Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
    static GuideDataDefine fromJson(const nlohmann::json& j) {
        GuideDataDefine r;
        r.ID = j.value("ID", r.ID);
        r.Item_ID = j.value("Item_ID", r.Item_ID);
        r.TaskContent = j.value("TaskContent", r.TaskContent);
        r.TaskRequireText = j.value("TaskRequireText", r.TaskRequireText);
        r.TaskRequire = j.value("TaskRequire", r.TaskRequire);
        r.TaskReward = j.value("TaskReward", r.TaskReward);
        return r;
    }
};

}  // namespace gyro
