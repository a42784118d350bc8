#pragma once
// Thin wrapper over the preference store. Each call goes straight to the store, which writes
// itself to disk on every change.

#include <cstdint>
#include <string>

#include "frame/Singleton.h"

namespace gyro {

class LocalDataManager : public Util::Singleton<LocalDataManager> {
public:
    std::string getStringValue(const std::string& key, const std::string& defaultVal);
    // Whether the value reached the disk (a failed write is logged by the store).
    bool setStringValue(const std::string& key, const std::string& val);
    std::int32_t getIntValue(const std::string& key, std::int32_t defaultVal);
    bool setIntValue(const std::string& key, std::int32_t val);
    float getFloatValue(const std::string& key, float defaultVal);
    bool setFloatgValue(const std::string& key, float val);
    // Stored as the integer 1 or 0; true exactly when the stored integer is 1.
    bool getBoolValue(const std::string& key, bool defaultVal);
    bool setBoolValue(const std::string& key, bool val);
    bool hasKey(const std::string& key);

protected:
    void Init() override {}
};

}  // namespace gyro
