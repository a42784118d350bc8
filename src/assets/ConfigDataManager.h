#pragma once
// JSON lists of typed records read from built-in resources below "FileData/".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/json/JsonFields.h"
#include "platform/log/Log.h"

namespace gyro {

class ConfigDataManager : public Util::Singleton<ConfigDataManager> {
public:
    std::optional<std::string> getJsonFile(const std::string& key) const;
    void LoadData() {}

    // The records of "FileData/" + fileName; nothing when that text is missing or empty.
    // A text that is not a JSON list gives nothing; a record that does not read through the
    // checked field layer (a member of the wrong type, an integer outside its member) is
    // skipped. Both are logged.
    template <class T>
    std::optional<std::vector<T>> LoadJson(const std::string& fileName) const {
        const std::string text = readText(fileName);
        if (text.empty()) return std::nullopt;
        const auto doc = platform::json::Json::parse(text, nullptr, false);
        if (!doc.is_array()) {
            platform::log::errorf("FileData/{} is not a JSON list of records; nothing read", fileName);
            return std::nullopt;
        }
        std::vector<T> out;
        out.reserve(doc.size());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            T record;
            std::string error;
            if (platform::json::fromJson(doc[i], record, error))
                out.push_back(std::move(record));
            else
                platform::log::errorf("FileData/{}: record {} skipped ({})", fileName, i, error);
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
