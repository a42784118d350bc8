#pragma once
// A key-value store of strings, integers and floats kept in one file. Every change replaces
// the file atomically (temporary file, flush to disk, rename, flush the folder), so a crash or
// a kill at any moment leaves either the old or the new content on disk.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class PrefStore {
public:
    using Value = std::variant<std::string, std::int32_t, float>;

    static constexpr const char* kFileName = "prefs.json";
    // A larger store file is not read: it is moved aside as unreadable.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Opens the store file in `dir` (created when missing); leftover temporary files are
    // removed only while holding the folder (FolderLock). A file that cannot be read (not a regular file, larger than kMaxFileBytes,
    // or not a store document) is renamed aside (never deleted) with a warning, and the store
    // starts empty.
    explicit PrefStore(std::string dir);

    const std::string& dir() const { return m_dir; }
    std::string filePath() const;
    // Where an unreadable store file was moved at opening; empty when none was.
    const std::string& movedAside() const { return m_movedAside; }

    // Each setter returns whether the change reached the disk. A failed write keeps the new
    // value in memory (and logs an error), so the next successful write stores it. A key that
    // is not UTF-8 text, or a float that is not finite, is refused (false, a warning, nothing
    // changed): every stored value reads back as it was given.
    bool setString(const std::string& key, std::string value);
    bool setInt(const std::string& key, std::int32_t value);
    bool setFloat(const std::string& key, float value);
    bool deleteKey(const std::string& key);
    bool deleteAll();

    // The stored value of that type, else the default (a key of another type reads as missing).
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    std::optional<std::string> findString(const std::string& key) const;
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool hasKey(const std::string& key) const;

    // The whole content as written to the file.
    std::string serialise() const;
    // Parses file content; nullopt and a reason when it is not a store document.
    static std::optional<std::map<std::string, Value>> parse(const std::string& text, std::string& reason);

private:
    void load();
    bool write();
    static bool acceptsKey(const std::string& key);

    std::string m_dir;
    std::string m_movedAside;
    std::map<std::string, Value> m_values;
};

}  // namespace platform
