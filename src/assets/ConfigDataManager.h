#pragma once
// JSON lists of typed records read from built-in resources below "FileData/".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/Singleton.h"
#include "platform/log/Log.h"

namespace gyro {

class ConfigDataManager : public Util::Singleton<ConfigDataManager> {
public:
    std::optional<std::string> getJsonFile(const std::string& key) const;
    void LoadData() {}

    // The records of "FileData/" + fileName; nothing when that text is missing or empty.
    // A text that is not a JSON list gives nothing, a record that does not read is skipped;
    // both are logged.
    template <class T>
    std::optional<std::vector<T>> LoadJson(const std::string& fileName) const {
        const std::string text = readText(fileName);
        if (text.empty()) return std::nullopt;
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_array()) {
            platform::log::errorf("FileData/{} is not a JSON list of records; nothing read", fileName);
            return std::nullopt;
        }
        std::vector<T> out;
        out.reserve(doc.size());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            try {
                if (!doc[i].is_object()) throw std::runtime_error("not an object");
                out.push_back(T::fromJson(doc[i]));
            } catch (const std::exception& e) {
                platform::log::errorf("FileData/{}: record {} skipped ({})", fileName, i, e.what());
            }
        }
        return out;
    }

    std::map<std::string, std::string> JsonFileName;

protected:
    void Init() override;

private:
    static std::string readText(const std::string& fileName);
};

}  // namespace gyro
