#pragma once
// Byte-level services under the asset loaders: the marker and scramble of encoded bundle
// files, the block cipher with checksum, GBK <-> UTF-16 through the code page 936 tables,
// and small text, hashing, time and scene helpers. Texts are UTF-8 (also the system's
// default text encoding here); "units" are UTF-16 code units.
// The key byte, maps and user-id scrambler values come from AssetSettings.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Engine {

using Bytes = std::vector<std::uint8_t>;
using Units = std::vector<std::uint16_t>;

class SystemManager {
public:
    static constexpr int MAX_CHAR_COUNT = 100000;
    static constexpr std::string_view m_EncryptSign = "VOXR";
    static std::string WEB_PID_SIGN();

    // Encoded bundle files: marker, then every byte xor the scramble key.
    static Bytes DecryptBundleFile(const Bytes& bytes);
    // Bytes written (source length + 4), the source length when it is already encoded, or
    // -1 (logged) when it cannot be read or written. The source is deleted only after the
    // target is safely written.
    static long long EncryptBundleFile(const std::string& sourcePath, const std::string& targetPath, bool deleteSource);
    static void EncryptResData(Bytes& bytes, std::size_t n);
    static void DecryptResData(Bytes& bytes, std::size_t n);

    // Substitution over [start, end) returning the byte that brings the plain sum to 0.
    static std::uint8_t EncryptData(Bytes& bytes, int start, int end);
    static bool DecryptData(Bytes& bytes, int start, int end, std::uint8_t checksum);

    static Bytes GBK_To_UTF16(const Bytes& bytes);
    static Bytes UTF16_To_GBK(const Units& units);
    static Bytes StringToGBKArray(const std::string& text);
    static std::string GBKArrayToString(const Bytes* bytes);
    static std::string GBKArrayToString(const Bytes& bytes) { return GBKArrayToString(&bytes); }
    static int Wcslen_UTF16(const Units& units);

    // UTF-8 <-> UTF-16 (ill-formed input becomes U+FFFD).
    static Units Utf16Units(std::string_view text);
    static std::string Utf8FromUnits(const Units& units);
    // One code point of UTF-8 at text[i], advancing i (U+FFFD for an ill-formed sequence).
    static char32_t DecodeCodePoint(std::string_view text, std::size_t& i);

    static Bytes StringToByteArray(const std::string& text);
    static Bytes StringToByteArray(const std::string& text, std::size_t length);
    static std::string ByteArrayToString(const Bytes* bytes);
    static std::string ByteArrayToString(const Bytes& bytes) { return ByteArrayToString(&bytes); }
    static Bytes StringDefaultByteArray(const std::string& text);
    static std::string ByteArrayDefaultString(const Bytes& bytes);
    static Units ShortConverter(const Bytes& bytes);
    static Bytes ByteConverter(const std::vector<std::uint8_t>& list);
    static Bytes ByteConverter(const std::vector<std::uint16_t>& list);
    static Bytes Shorts2Bytes(const Units& units, bool bigEndian = false);
    static Bytes getBytes(std::uint16_t unit, bool bigEndian);
    static std::string ShotArrayToString(const Units& units);
    static std::uint8_t ReturnFrontValueInShort(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
    static std::uint8_t ReturnBackValueInShort(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
    static std::uint8_t ReturnFrontValueInByte(std::uint8_t v) { return static_cast<std::uint8_t>(v >> 4); }
    static std::uint8_t ReturnBackValueInByte(std::uint8_t v) { return static_cast<std::uint8_t>(v & 0x0F); }
    static int CalculateString(std::string_view text);
    static bool CheckIsMobilePlatform();

    static std::string Base64Encode(const std::string& text);
    static std::string AddStringColor(const std::string& content, const std::string& color);
    static std::string Encrypt(const std::string* text);
    static std::string Encrypt(const std::string& text) { return Encrypt(&text); }
    static std::string EncryptByMD5(const std::string& text);
    static Bytes EncryptPwd(const std::string& text);

    using TimePoint = std::chrono::system_clock::time_point;
    static long long GetLocSystemTime();
    static long long DateTimeToStamp(TimePoint time);
    static TimePoint StampToDateTime(long long seconds);

    // Empty (logged) without settings.
    static std::string EncryptWebPID(std::uint32_t userId);
    static bool DecryptWebPID(const std::string& text, std::uint32_t& userId);

    // Scene helpers. Assets are shared and freed with their last holder, so the
    // free-unused flag has nothing further to do.
    static void DestroyObjectImmediate(platform::GameObject* object, bool unloadUnusedAssets = false);
    static void DestroyObject(platform::GameObject* object, bool unloadUnusedAssets = false);
    static platform::Transform* GetChildrenByName(platform::Transform& node, std::string_view name);
    static void DelayToAction(std::function<void()> action, float seconds);
};

}  // namespace Engine
