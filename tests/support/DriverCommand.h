#pragma once
// One line of the automation driver's script: {"cmd": name} with the given fields after it.

#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

inline nlohmann::ordered_json driverCommand(const std::string& name,
                                            nlohmann::ordered_json fields = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json j{{"cmd", name}};
    for (auto& [k, v] : fields.items()) j[k] = v;
    return j;
}

}  // namespace testing_support
