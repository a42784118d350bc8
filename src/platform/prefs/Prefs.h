#pragma once
// The process-wide preference store, reached like the engine's preference API. It opens
// itself in Paths::dataDir() at first use; tests reopen it on another folder with open().
// Each change is on disk when the call returns (see PrefStore).

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class PrefStore;

struct Prefs {
    static bool SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The stored string; nullopt when the key is missing or holds another type.
    static std::optional<std::string> FindString(const std::string& key);
    static bool SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static bool SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Every change is already written; kept for callers written against the engine's API.
    static void Save() {}

    // (Re)opens the store on `dir`, dropping the open one. The path of the store file.
    static void open(const std::string& dir);
    static std::string filePath();
    // Forgets the open store; the next use opens the one in Paths::dataDir().
    static void close();
};

}  // namespace platform
