/*
 * Forwards typed reads and writes by key to the platform's preference store, hands its results
 * back and keeps no copy here. Booleans are carried as integers through the int pair.
 */
#include "progress/LocalDataManager.h"

#include "platform/prefs/Prefs.h"

namespace gyro {

std::string LocalDataManager::getStringValue(const std::string& key, const std::string& defaultVal) {
    return platform::Prefs::GetString(key, defaultVal);
}
bool LocalDataManager::setStringValue(const std::string& key, const std::string& val) {
    return platform::Prefs::SetString(key, val);
}
std::int32_t LocalDataManager::getIntValue(const std::string& key, std::int32_t defaultVal) {
    return platform::Prefs::GetInt(key, defaultVal);
}
bool LocalDataManager::setIntValue(const std::string& key, std::int32_t val) { return platform::Prefs::SetInt(key, val); }
float LocalDataManager::getFloatValue(const std::string& key, float defaultVal) {
    return platform::Prefs::GetFloat(key, defaultVal);
}
bool LocalDataManager::setFloatgValue(const std::string& key, float val) { return platform::Prefs::SetFloat(key, val); }
// The default takes the same 1 or 0 form as a stored value, so it comes back as it was given. A
// stored integer other than 1, such as 2, reads as false.
bool LocalDataManager::getBoolValue(const std::string& key, bool defaultVal) { return getIntValue(key, defaultVal ? 1 : 0) == 1; }
bool LocalDataManager::setBoolValue(const std::string& key, bool val) { return setIntValue(key, val ? 1 : 0); }
bool LocalDataManager::hasKey(const std::string& key) { return platform::Prefs::HasKey(key); }

}  // namespace gyro
