/*
 * Holds typed values in one sorted map and mirrors that map to a JSON file. The constructor loads
 * the file once; after that the getters read memory only, while a change updates the map and then
 * rewrites the whole file through serialise and write. The file has one section per type, so parse
 * recovers a value's type from the section it stands in. Parsing is all or nothing: one bad entry
 * refuses the document, and load then tries to move the file aside and starts empty. Nothing here
 * locks the map, so callers must serialise calls from several threads.
 */
#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/FileIo.h"
#include "platform/core/FolderLock.h"
#include "platform/core/Utf8.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The section names are part of the file format: parse refuses any other name, so renaming one
// makes existing files unreadable.
constexpr const char* kStrings = "strings";
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
// Strings that are not valid UTF-8 (JSON cannot carry them) are kept byte for byte, in hex.
constexpr const char* kBytes = "bytes";

// Unsigned values are tested as unsigned first, because 18446744073709551615 read as int64 would
// turn into -1 and pass. A number written with a fraction, such as 1.0, is a float to the JSON
// library and is refused.
bool fitsInt32(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!v.is_number_integer()) return false;
    const std::int64_t x = v.get<std::int64_t>();
    return x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max();
}

bool validUtf8(const std::string& s) { return Utf8::valid(s); }

std::string toHex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    // Taking each byte as unsigned keeps the index in 0..15: 0xC3 gives digits 12 and 3, "c3",
    // where a signed char would shift to a negative index.
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The inverse of toHex, accepting only the lowercase digits it writes: "c3" gives 12 * 16 + 3 =
// 195. An odd length or any other character gives nullopt; empty text gives an empty string.
std::optional<std::string> fromHex(const std::string& s) {
    if (s.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// UTC to the second, so names carrying it sort by time whatever the local time zone is.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

PrefStore::PrefStore(std::string dir) : m_dir(std::move(dir)) { load(); }

std::string PrefStore::filePath() const { return (fs::path(m_dir) / kFileName).string(); }

std::optional<std::map<std::string, PrefStore::Value>> PrefStore::parse(const std::string& text, std::string& reason) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = "it is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        reason = "it is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, Value> values;
    for (const auto& [section, entries] : doc.items()) {
        if (section != kStrings && section != kInts && section != kFloats && section != kBytes) {
            reason = "unknown section \"" + section + "\"";
            return std::nullopt;
        }
        if (!entries.is_object()) {
            reason = "section \"" + section + "\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, v] : entries.items()) {
            // The map spans all sections, so a key listed under both ints and strings is refused
            // here; the store can hold only one value per key.
            if (values.count(key)) {
                reason = "key \"" + key + "\" appears twice";
                return std::nullopt;
            }
            if (section == kStrings) {
                if (!v.is_string()) {
                    reason = "string \"" + key + "\" holds " + std::string(v.type_name());
                    return std::nullopt;
                }
                values.emplace(key, v.get<std::string>());
            } else if (section == kInts) {
                if (!fitsInt32(v)) {
                    reason = "integer \"" + key + "\" is not a 32-bit integer";
                    return std::nullopt;
                }
                values.emplace(key, static_cast<std::int32_t>(v.get<std::int64_t>()));
            } else if (section == kBytes) {
                // A value that is not a string and a string that is not hex both end as nullopt
                // and share one error.
                std::optional<std::string> bytes = v.is_string() ? fromHex(v.get<std::string>()) : std::nullopt;
                if (!bytes) {
                    reason = "byte string \"" + key + "\" is not hex text";
                    return std::nullopt;
                }
                values.emplace(key, std::move(*bytes));
            } else {
                if (!v.is_number()) {
                    reason = "float \"" + key + "\" is not a number";
                    return std::nullopt;
                }
                // What the store cannot hold as a float it could not write back either.
                const double d = v.get<double>();
                // The negated test also refuses NaN, for which every comparison is false. 1e39 is
                // a fine double but lies above the float maximum of about 3.4e38.
                if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
                    reason = "float \"" + key + "\" is outside the float range";
                    return std::nullopt;
                }
                values.emplace(key, static_cast<float>(d));
            }
        }
    }
    return values;
}

void PrefStore::load() {
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    // A leftover temporary file is an unfinished write: the store file still holds the last
    // completed one, so the leftover carries nothing worth keeping. Only the holder of the
    // folder may remove it, since another process's write may still be under way.
    std::string lockError;
    const auto removeLeftovers = [&] {
        for (const auto& entry : fs::directory_iterator(m_dir, ec)) {
            const std::string name = entry.path().filename().string();
            // Matches any ending after ".tmp", but neither the store file itself nor one set aside
            // with ".unreadable-".
            if (name.rfind(std::string(kFileName) + ".tmp", 0) == 0) fs::remove(entry.path(), ec);
        }
    };
    // No outcome stops the load: without the lock only the clean-up is skipped, and the store file
    // is still read.
    switch (FolderLock::whileHeld(m_dir, removeLeftovers, lockError)) {
        case FolderLock::Result::Held: break;
        case FolderLock::Result::Busy:
            log::warnf("Preference folder {} is in use by another process; its temporary files are left alone", m_dir);
            break;
        case FolderLock::Result::Failed:
            log::warnf("Preference folder {} cannot be locked ({}); its temporary files are left alone", m_dir, lockError);
            break;
    }
    const std::string path = filePath();
    // Only a regular file is read (a FIFO would block the start, a device would never end).
    FileIo::Read file = FileIo::readWhole(path, kMaxFileBytes);
    // The map stays empty, and the file first appears with the first write.
    if (file.missing) return;  // no file yet
    // Starts as the read error; parse replaces it only when it refuses the bytes, so the log names
    // the step that failed.
    std::string reason = file.error;
    std::optional<std::map<std::string, Value>> values;
    if (file.bytes) values = parse(*file.bytes, reason);
    if (values) {
        m_values = std::move(*values);
        return;
    }

    std::string moveError;
    // Must happen before any setter runs, since the first write would replace the unreadable file
    // and lose its content.
    const std::optional<std::string> aside = FileIo::keepAside(path, ".unreadable-" + timestamp(), moveError);
    if (!aside) {
        // Left in place: the next write would replace it, so say so loudly.
        log::errorf("Preference file {} cannot be read ({}) and cannot be moved aside ({}); starting empty", path, reason,
                    moveError);
        return;
    }
    m_movedAside = *aside;
    log::warnf("Preference file {} cannot be read ({}); moved it to {} and starting with an empty store", path, reason, *aside);
}

// The map is sorted and the JSON type keeps insertion order, so equal content gives equal text.
// Floats widen to double exactly, so parse narrows them back to the same value.
std::string PrefStore::serialise() const {
    Json doc = Json::object();
    // Made as objects explicitly: a default Json is null, and parse would refuse an empty section
    // written that way.
    Json strings = Json::object(), ints = Json::object(), floats = Json::object(), bytes = Json::object();
    for (const auto& [key, value] : m_values) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            // dump() throws on a string that is not valid UTF-8, so such values must go to the hex
            // section.
            if (validUtf8(*s))
                strings[key] = *s;
            else
                bytes[key] = toHex(*s);
        } else if (const auto* i = std::get_if<std::int32_t>(&value))
            ints[key] = *i;
        else
            floats[key] = static_cast<double>(std::get<float>(value));
    }
    doc[kStrings] = std::move(strings);
    doc[kInts] = std::move(ints);
    doc[kFloats] = std::move(floats);
    // Written only when needed; the other three sections are present even when empty.
    if (!bytes.empty()) doc[kBytes] = std::move(bytes);
    return doc.dump();
}

bool PrefStore::write() {
    const std::string path = filePath();
    std::error_code ec;
    // The folder may have gone since load. Its error is not checked here, as a folder still
    // missing makes the write below fail and report.
    fs::create_directories(m_dir, ec);
    if (const std::string error = FileIo::writeAtomic(path, serialise()); !error.empty()) {
        log::errorf("Preference file {} was not written ({}); the change is kept in memory only", path, error);
        return false;
    }
    return true;
}

// Runs before the map is touched: dump() throws on a key that is not UTF-8, so one such entry
// would break every later write.
bool PrefStore::acceptsKey(const std::string& key) {
    if (validUtf8(key)) return true;
    // The file keeps keys as JSON text, which cannot carry these bytes.
    log::warnf("Preference not stored: its key (hex {}) is not UTF-8 text", toHex(key));
    return false;
}

// Replaces whatever the key held, of any type. Unlike the key, the value may be any bytes, as
// serialise falls back to hex.
bool PrefStore::setString(const std::string& key, std::string value) {
    if (!acceptsKey(key)) return false;
    m_values[key] = std::move(value);
    return write();
}

bool PrefStore::setInt(const std::string& key, std::int32_t value) {
    if (!acceptsKey(key)) return false;
    m_values[key] = value;
    return write();
}

bool PrefStore::setFloat(const std::string& key, float value) {
    if (!acceptsKey(key)) return false;
    // The JSON library writes NaN and infinity as null, which parse would refuse together with the
    // rest of the file at the next load.
    if (!std::isfinite(value)) {
        log::warnf("Preference \"{}\" not stored: {} is not a finite number", key, value);
        return false;
    }
    m_values[key] = value;
    return write();
}

bool PrefStore::deleteKey(const std::string& key) {
    // A missing key leaves nothing to change, so the file is not rewritten.
    if (m_values.erase(key) == 0) return true;
    return write();
}

// Leaves a file with empty sections rather than removing it.
bool PrefStore::deleteAll() {
    m_values.clear();
    return write();
}

// Types are not converted: after setInt("n", 5), getString("n", "x") returns "x". The other
// getters follow the same rule.
std::string PrefStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

// Lets a caller tell a stored empty string from a missing key, which getString with its default
// argument cannot.
std::optional<std::string> PrefStore::findString(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

std::int32_t PrefStore::getInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* i = std::get_if<std::int32_t>(&it->second);
    return i ? *i : defaultValue;
}

float PrefStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* f = std::get_if<float>(&it->second);
    return f ? *f : defaultValue;
}

// Ignores the type, so a getter may still return its default for a key reported here.
bool PrefStore::hasKey(const std::string& key) const { return m_values.count(key) != 0; }

}  // namespace platform
