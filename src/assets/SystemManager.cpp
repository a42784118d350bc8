#include "assets/SystemManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/AssetSettings.h"
#include "assets/GbkTables.h"
#include "platform/core/FileIo.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

bool readWhole(const std::string& path, Bytes& out) {
    const platform::FileIo::Read file = platform::FileIo::readWhole(path);
    if (!file.bytes) {
        platform::log::errorf("{} cannot be read: {}", path, file.error);
        return false;
    }
    out.assign(file.bytes->begin(), file.bytes->end());
    return true;
}

void scramble(Bytes& bytes, std::size_t n, std::uint8_t key) {
    n = std::min(n, bytes.size());
    for (std::size_t i = 0; i < n; ++i) bytes[i] ^= key;
}

// Clamps [start, end) into the array; a range that had to be changed is logged.
bool clampRange(const Bytes& bytes, int& start, int& end, const char* who) {
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF));
    const int s = std::clamp(start, 0, size), e = std::clamp(end, 0, size);
    if (s != start || e != end) platform::log::warnf("{}: range {}..{} clamped to the {} bytes given", who, start, end, size);
    start = s;
    end = e;
    return start < end;
}

}  // namespace

std::string SystemManager::WEB_PID_SIGN() {
    const AssetSettings* s = AssetSettings::current();
    return s ? s->webPidSign : std::string();
}

Bytes SystemManager::DecryptBundleFile(const Bytes& bytes) {
    if (bytes.size() < m_EncryptSign.size()) return bytes;
    const std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(m_EncryptSign.size()));
    if (head != m_EncryptSign) {
        platform::log::info("解密标记不对，不需要解密" + head);
        return bytes;
    }
    const AssetSettings* s = AssetSettings::current();
    if (!s) {
        platform::log::error("encoded bundle cannot be decoded without asset settings; bytes passed on unchanged");
        return bytes;
    }
    Bytes out(bytes.begin() + static_cast<std::ptrdiff_t>(m_EncryptSign.size()), bytes.end());
    DecryptResData(out, out.size());
    return out;
}

long long SystemManager::EncryptBundleFile(const std::string& sourcePath, const std::string& targetPath, bool deleteSource) {
    Bytes data;
    if (!readWhole(sourcePath, data)) {
        platform::log::errorf("EncryptBundleFile: cannot read {}; nothing written", sourcePath);
        return -1;
    }
    if (data.size() > m_EncryptSign.size() && std::equal(m_EncryptSign.begin(), m_EncryptSign.end(), data.begin()))
        return static_cast<long long>(data.size());
    if (!AssetSettings::current()) {
        platform::log::errorf("EncryptBundleFile: no asset settings; {} not encoded", sourcePath);
        return -1;
    }
    EncryptResData(data, data.size());
    std::string encoded(m_EncryptSign.begin(), m_EncryptSign.end());
    encoded.append(reinterpret_cast<const char*>(data.data()), data.size());
    if (const std::string error = platform::FileIo::writeAtomic(targetPath, encoded); !error.empty()) {
        platform::log::errorf("EncryptBundleFile: cannot write {} ({}); source kept", targetPath, error);
        return -1;
    }
    // Only once the encoded copy is in place.
    std::error_code ec;
    if (deleteSource && !std::filesystem::equivalent(sourcePath, targetPath, ec)) std::filesystem::remove(sourcePath, ec);
    return static_cast<long long>(encoded.size());
}

void SystemManager::EncryptResData(Bytes& bytes, std::size_t n) {
    if (const AssetSettings* s = AssetSettings::current()) scramble(bytes, n, s->scrambleKey);
}

void SystemManager::DecryptResData(Bytes& bytes, std::size_t n) {
    if (const AssetSettings* s = AssetSettings::current()) scramble(bytes, n, s->scrambleKey);
}

std::uint8_t SystemManager::EncryptData(Bytes& bytes, int start, int end) {
    std::uint8_t sum = 0;
    if (!clampRange(bytes, start, end, "EncryptData")) return 0;
    const AssetSettings* s = AssetSettings::current();
    for (int i = start; i < end; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
        if (s) bytes[i] = s->encryptMap[bytes[i]];
    }
    if (!s) platform::log::error("EncryptData: no asset settings; bytes left as they were");
    return static_cast<std::uint8_t>(-sum);
}

bool SystemManager::DecryptData(Bytes& bytes, int start, int end, std::uint8_t checksum) {
    std::uint8_t sum = checksum;
    if (!clampRange(bytes, start, end, "DecryptData")) return sum == 0;
    const AssetSettings* s = AssetSettings::current();
    if (!s) platform::log::error("DecryptData: no asset settings; bytes left as they were");
    for (int i = start; i < end; ++i) {
        if (s) bytes[i] = s->decryptMap[bytes[i]];
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    return sum == 0;
}

Bytes SystemManager::GBK_To_UTF16(const Bytes& bytes) {
    if (bytes.size() > static_cast<std::size_t>(MAX_CHAR_COUNT)) return {};
    const auto& table = Tab_GBK_To_UTF16::m_aCharTable_GBK_To_UTF16();
    const std::size_t n = bytes.size();
    Bytes out(n * 2 + 2);
    const std::uint8_t* in = bytes.data();
    std::uint8_t* w = out.data();
    std::size_t i = 0;
    // Branch-free over mixed text: a lead byte takes its trail along, anything else stands alone.
    if (n >= 2) {
        const std::size_t last = n - 1;
        while (i < last) {
            const std::uint32_t b = in[i];
            const std::uint32_t lead = b >> 7;  // 1 for a lead byte
            const std::uint32_t pair = table[b + 256u * in[i + 1]];
            const std::uint32_t unit = b ^ ((pair ^ b) & (0u - lead));
            w[0] = static_cast<std::uint8_t>(unit & 0xFF);
            w[1] = static_cast<std::uint8_t>(unit >> 8);
            w += 2;
            i += 1 + lead;
        }
    }
    if (i < n) {  // the final byte; a lead byte here pairs with a trail of 0
        const std::uint16_t b = in[i];
        const std::uint16_t unit = b >= 0x80 ? table[b] : b;
        *w++ = static_cast<std::uint8_t>(unit & 0xFF);
        *w++ = static_cast<std::uint8_t>(unit >> 8);
    }
    *w++ = 0;
    *w++ = 0;
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

int SystemManager::Wcslen_UTF16(const Units& units) {
    auto zero = std::find(units.begin(), units.end(), 0);
    return static_cast<int>(zero - units.begin());
}

Bytes SystemManager::UTF16_To_GBK(const Units& units) {
    const int n = Wcslen_UTF16(units);
    if (n > MAX_CHAR_COUNT) return {};
    const auto& table = Tab_UTF16_To_GBK::m_aCharTable_UTF16_To_GBK();
    Bytes out(static_cast<std::size_t>(n) * 2);
    std::uint8_t* w = out.data();
    for (int i = 0; i < n; ++i) {
        const std::uint16_t code = table[units[static_cast<std::size_t>(i)]];
        *w++ = static_cast<std::uint8_t>(code & 0xFF);
        if (code > 0xFF) *w++ = static_cast<std::uint8_t>(code >> 8);
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

Bytes SystemManager::StringToGBKArray(const std::string& text) {
    // UTF16_To_GBK(Utf16Units(text)) in one pass: same units, same stop at the first 0 unit
    // and the same limit, without the intermediate array.
    const auto& table = Tab_UTF16_To_GBK::m_aCharTable_UTF16_To_GBK();
    Bytes out(text.size());
    std::uint8_t* w = out.data();
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = p + text.size();
    std::size_t units = 0;
    auto put = [&](std::uint16_t unit) {
        const std::uint16_t code = table[unit];
        *w++ = static_cast<std::uint8_t>(code & 0xFF);
        if (code > 0xFF) *w++ = static_cast<std::uint8_t>(code >> 8);
    };
    while (p < end) {
        const std::uint8_t b = *p;
        if (b < 0x80) {
            if (b == 0) break;
            *w++ = b;
            ++p;
            ++units;
            continue;
        }
        if ((b & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const std::uint16_t c = static_cast<std::uint16_t>((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            if (c >= 0x800 && (c < 0xD800 || c >= 0xE000)) {
                put(c);
                p += 3;
                ++units;
                continue;
            }
        }
        // Rare forms (two and four bytes, ill-formed input) through the general decoder.
        const auto* base = reinterpret_cast<const std::uint8_t*>(text.data());
        std::size_t i = static_cast<std::size_t>(p - base);
        char32_t c = DecodeCodePoint(text, i);
        p = base + i;
        if (c >= 0x10000) {
            c -= 0x10000;
            put(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            put(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
            units += 2;
        } else {
            put(static_cast<std::uint16_t>(c));
            ++units;
        }
    }
    if (units > static_cast<std::size_t>(MAX_CHAR_COUNT)) return {};
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

std::string SystemManager::GBKArrayToString(const Bytes* bytes) {
    if (!bytes) {
        platform::log::warn("data is null!");
        return "";
    }
    return ByteArrayToString(GBK_To_UTF16(*bytes));
}

}  // namespace Engine
