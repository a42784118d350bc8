// Text, hashing, time and scene helpers of SystemManager.
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <array>
#include <cctype>
#include <ctime>

#include "assets/AssetSettings.h"
#include "assets/MonoManager.h"
#include "assets/SystemManager.h"
#include "platform/core/AppFolders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// Applied to single UTF-16 units, which cannot split a surrogate pair because no listed value is a
// surrogate. Including 0 lets ByteArrayToString strip zero padding along with white space.
bool isTrimmed(char32_t c) {
    return c == 0 || c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::array<unsigned char, 16> md5Of(const std::string& text) {
    std::array<unsigned char, 16> digest{};
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &len, EVP_md5(), nullptr);
    return digest;
}

// Seconds of the local calendar time of `t`, counted as if that calendar were UTC.
long long localSeconds(std::time_t t) {
    std::tm tm{};
    // `timegm` reads the broken-down local fields as UTC, so the zone offset stays in the result:
    // at UTC+8, t = 0 gives 28800.
    localtime_r(&t, &tm);
    return static_cast<long long>(timegm(&tm));
}

}  // namespace

char32_t SystemManager::DecodeCodePoint(std::string_view text, std::size_t& i) { return platform::Utf8::next(text, i); }

Units SystemManager::Utf16Units(std::string_view text) {
    Units out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = platform::Utf8::next(text, i);
        // Code points above the 16-bit range become a high and a low surrogate. U+1F600 leaves
        // 0xF600, whose top bits give 0xD83D and low ten bits 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<std::uint16_t>(c));
        }
    }
    return out;
}

std::string SystemManager::Utf8FromUnits(const Units& units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // The low surrogate is checked before `++i` consumes it, so a high one at the very end is
        // not read past. 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; an unpaired half
        // falls to the next branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        platform::Utf8::append(out, c);
    }
    return out;
}

Bytes SystemManager::StringToByteArray(const std::string& text) { return Shorts2Bytes(Utf16Units(text), false); }

// `length` counts bytes, not characters: "ab" with 6 gives 61 00 62 00 00 00, while 3 cuts the
// second unit in half.
Bytes SystemManager::StringToByteArray(const std::string& text, std::size_t length) {
    Bytes all = StringToByteArray(text);
    all.resize(length, 0);
    return all;
}

// Null is logged and read as empty text. White space and zeros go from both ends only; a zero
// between other characters stays in the result.
std::string SystemManager::ByteArrayToString(const Bytes* bytes) {
    if (!bytes) {
        platform::log::warn("data is null!");
        return "";
    }
    Units units = ShortConverter(*bytes);
    std::size_t b = 0, e = units.size();
    while (b < e && isTrimmed(units[b])) ++b;
    while (e > b && isTrimmed(units[e - 1])) --e;
    return Utf8FromUnits(Units(units.begin() + static_cast<std::ptrdiff_t>(b), units.begin() + static_cast<std::ptrdiff_t>(e)));
}

Bytes SystemManager::StringDefaultByteArray(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string SystemManager::ByteArrayDefaultString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Reads little-endian pairs, the order Shorts2Bytes writes by default. An odd last byte is
// dropped: 5 bytes give 2 units.
Units SystemManager::ShortConverter(const Bytes& bytes) {
    Units out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return out;
}

Bytes SystemManager::ByteConverter(const std::vector<std::uint8_t>& list) { return list; }
Bytes SystemManager::ByteConverter(const std::vector<std::uint16_t>& list) { return Shorts2Bytes(list, false); }

Bytes SystemManager::Shorts2Bytes(const Units& units, bool bigEndian) {
    Bytes out;
    out.reserve(units.size() * 2);
    for (std::uint16_t u : units) {
        const Bytes two = getBytes(u, bigEndian);
        out.insert(out.end(), two.begin(), two.end());
    }
    return out;
}

Bytes SystemManager::getBytes(std::uint16_t unit, bool bigEndian) {
    const auto hi = static_cast<std::uint8_t>(unit >> 8), lo = static_cast<std::uint8_t>(unit & 0xFF);
    return bigEndian ? Bytes{hi, lo} : Bytes{lo, hi};
}

// The detour through bytes gives the result the trimming of ByteArrayToString, which Utf8FromUnits
// alone does not do.
std::string SystemManager::ShotArrayToString(const Units& units) { return ByteArrayToString(Shorts2Bytes(units, false)); }

// Counts the code points outside ASCII, so "a中b" gives 1 and plain ASCII gives 0. The test on the
// first byte also counts an ill-formed byte that was consumed alone.
int SystemManager::CalculateString(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        platform::Utf8::next(text, i);
        if (i - at > 1 || static_cast<unsigned char>(text[at]) >= 0x80) ++count;
    }
    return count;
}

bool SystemManager::CheckIsMobilePlatform() { return platform::AppFolders::isMobile(); }

std::string SystemManager::Base64Encode(const std::string& text) {
    // Four characters per started group of three bytes, plus one for the terminating NUL that
    // EVP_EncodeBlock writes but leaves out of `n`. One byte needs 4 + 1.
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<std::size_t>(n));
    // Plus and equals signs have a meaning in URL queries, so they are percent-escaped here: "a"
    // encodes to "YQ==" and is returned as "YQ%3d%3d". A slash is kept.
    std::string out;
    for (char c : encoded) {
        if (c == '+')
            out += "%2b";
        else if (c == '=')
            out += "%3d";
        else
            out.push_back(c);
    }
    return out;
}

std::string SystemManager::AddStringColor(const std::string& content, const std::string& color) {
    return "[" + color + "]" + content + "[-]";
}

std::string SystemManager::Encrypt(const std::string* text) {
    // Null and empty input both return empty text instead of the digest of zero bytes. Other input
    // gives 32 lowercase hex digits.
    if (!text || text->empty()) return text ? *text : std::string();
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : md5Of(*text)) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string SystemManager::EncryptByMD5(const std::string& text) {
    std::string out;
    // No zero padding: byte 0x0A adds "a", not "0a". The text is therefore 16 to 32 characters
    // long and can differ from what Encrypt returns for the same input.
    for (unsigned char b : md5Of(text)) out += fmt::format("{:x}", b);
    return out;
}

Bytes SystemManager::EncryptPwd(const std::string& text) { return StringToGBKArray(EncryptByMD5(text)); }

long long SystemManager::GetLocSystemTime() {
    return localSeconds(static_cast<std::time_t>(platform::Clock::nowSeconds())) - localSeconds(0);
}

long long SystemManager::DateTimeToStamp(TimePoint time) {
    const auto t = std::chrono::system_clock::to_time_t(time);
    // Subtracting the local offset at the epoch cancels a constant zone offset, leaving ordinary
    // epoch seconds. Where the offset was +1 h in 1970 and is +2 h at `time`, the stamp is 3600
    // higher.
    return localSeconds(t) - localSeconds(0);
}

SystemManager::TimePoint SystemManager::StampToDateTime(long long seconds) {
    // Inverse of DateTimeToStamp: remove the difference of the two local offsets.
    const auto guess = static_cast<std::time_t>(seconds);
    // Local offset at the stamp minus local offset at the epoch. With +2 h and +1 h this is 3600,
    // which is what DateTimeToStamp had added.
    const long long offset = (localSeconds(guess) - guess) - localSeconds(0);
    return std::chrono::system_clock::from_time_t(static_cast<std::time_t>(seconds - offset));
}

std::string SystemManager::EncryptWebPID(std::uint32_t userId) {
    const AssetSettings* s = AssetSettings::current();
    if (!s) {
        platform::log::error("EncryptWebPID: no asset settings; no id text made");
        return "";
    }
    std::string plain;
    // The id goes first, high byte first, and the sign follows it; DecryptWebPID relies on this
    // layout to find and verify both.
    for (int shift = 24; shift >= 0; shift -= 8) plain.push_back(static_cast<char>((userId >> shift) & 0xFF));
    plain += s->webPidSign;
    std::string out;
    std::uint8_t running = s->webPidStart;
    for (char c : plain) {
        const auto e = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ running);
        out.push_back(s->webPidAlphabet[e >> 4]);
        out.push_back(s->webPidAlphabet[e & 15]);
        // The key for the next byte depends on the encoded byte just made, modulo 256. If the key
        // were 0x10 and the step 3, a plain byte 0 would encode to 0x10 and the next key would be
        // 0x23.
        running = static_cast<std::uint8_t>(running + s->webPidStep + e);
    }
    return out;
}

bool SystemManager::DecryptWebPID(const std::string& text, std::uint32_t& userId) {
    const AssetSettings* s = AssetSettings::current();
    if (!s) {
        platform::log::error("DecryptWebPID: no asset settings; id not read");
        return false;
    }
    // Two characters per byte of id and sign. This exact length keeps `text[i + 1]` in range and
    // guarantees the four id bytes read below.
    if (text.size() != 2 * (4 + s->webPidSign.size())) return false;
    std::string plain;
    std::uint8_t running = s->webPidStart;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto hi = s->webPidAlphabet.find(text[i]), lo = s->webPidAlphabet.find(text[i + 1]);
        if (hi == std::string::npos || lo == std::string::npos) return false;
        const auto e = static_cast<std::uint8_t>(hi << 4 | lo);
        plain.push_back(static_cast<char>(e ^ running));
        // Must advance with the encoded byte `e`, as EncryptWebPID does; using the plain byte
        // would garble the bytes that follow.
        running = static_cast<std::uint8_t>(running + s->webPidStep + e);
    }
    // `userId` is written only after the sign matches, so a failed call leaves the caller's value
    // alone.
    if (plain.compare(4, std::string::npos, s->webPidSign) != 0) return false;
    userId = 0;
    for (int i = 0; i < 4; ++i) userId = userId << 8 | static_cast<std::uint8_t>(plain[static_cast<std::size_t>(i)]);
    return true;
}

void SystemManager::DestroyObjectImmediate(platform::GameObject* object, bool) {
    if (object) object->world().destroyImmediate(object);
}

void SystemManager::DestroyObject(platform::GameObject* object, bool) {
    if (object) object->world().destroy(object);
}

// Depth-first search below `node`, which is not tested itself. A child's whole branch is searched
// before its next sibling, so a deep match under the first child wins over a direct second child.
// Returns null when nothing matches.
platform::Transform* SystemManager::GetChildrenByName(platform::Transform& node, std::string_view name) {
    for (platform::Transform* child : node.children()) {
        if (child->gameObject().name() == name) return child;
        if (platform::Transform* deeper = GetChildrenByName(*child, name)) return deeper;
    }
    return nullptr;
}

void SystemManager::DelayToAction(std::function<void()> action, float seconds) {
    if (MonoManager* host = MonoManager::Instance())
        host->DelayToAction(std::move(action), seconds);
    else
        platform::log::error("DelayToAction: no world is running; the action is dropped");
}

}  // namespace Engine
