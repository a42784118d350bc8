#include "assets/SystemManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

namespace {

std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Little-endian on every platform we build for: byte k of the word is p[k].
static_assert(std::endian::native == std::endian::little, "the GBK walks read words little-endian");

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

}  // namespace

Bytes SystemManager::GBK_To_UTF16(const Bytes& bytes) {
    if (bytes.size() > static_cast<std::size_t>(MAX_CHAR_COUNT)) return {};
    const auto& table = Tab_GBK_To_UTF16::m_aCharTable_GBK_To_UTF16();
    const std::size_t n = bytes.size();
    Bytes out(n * 2 + 2);
    const std::uint8_t* in = bytes.data();
    std::uint8_t* w = out.data();
    std::size_t i = 0;
    // Eight bytes at a time: a run of ASCII widens at once; otherwise four units come out of the
    // one word, a lead byte taking its trail along and anything else standing alone. The walk
    // from unit to unit shifts a register instead of waiting for a load, and has no branch.
    while (i + 8 <= n) {
        const std::uint64_t word = load64(in + i);
        if ((word & kHighBits) == 0) {
            for (int k = 0; k < 8; ++k) {
                w[2 * k] = static_cast<std::uint8_t>(word >> (8 * k));
                w[2 * k + 1] = 0;
            }
            w += 16;
            i += 8;
            continue;
        }
        unsigned off = 0;  // at most 6 after three units, so the fourth unit's trail is in the word
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t b = static_cast<std::uint32_t>(word >> (8 * off)) & 0xFF;
            const std::uint32_t trail = static_cast<std::uint32_t>(word >> (8 * off + 8)) & 0xFF;
            const std::uint32_t lead = b >> 7;  // 1 for a lead byte
            const std::uint32_t pair = table[b + 256u * trail];
            const std::uint32_t unit = b ^ ((pair ^ b) & (0u - lead));
            w[0] = static_cast<std::uint8_t>(unit & 0xFF);
            w[1] = static_cast<std::uint8_t>(unit >> 8);
            w += 2;
            off += 1 + lead;
        }
        i += off;
    }
    if (n >= 2) {
        const std::size_t last = n - 1;
        while (i < last) {
            const std::uint32_t b = in[i];
            const std::uint32_t lead = b >> 7;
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
    // Two spare bytes: every code is written as two bytes and the pointer moves by its length.
    Bytes out(text.size() + 2);
    std::uint8_t* w = out.data();
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = p + text.size();
    std::size_t units = 0;
    auto put = [&](std::uint16_t unit) {
        const std::uint16_t code = table[unit];
        w[0] = static_cast<std::uint8_t>(code & 0xFF);
        w[1] = static_cast<std::uint8_t>(code >> 8);
        w += 1 + (code > 0xFF);
    };
    // ASCII (but 0) and three-byte forms, which make up the text, without a branch between
    // them: both decodings are made and the lead byte's kind picks one (bitwise, not
    // short-circuit). The bytes come from a register. Answers the bytes used, 0 for any
    // other form; the output moves on by the length the kind predicts (one byte for ASCII,
    // two otherwise) so that the next store does not wait for the table, and a code of the
    // other length (an unmapped '?', the single-byte euro) corrects it.
    auto common = [&](std::uint32_t v) -> unsigned {  // v: the next three bytes, first lowest
        const std::uint32_t b = v & 0xFF;
        const std::uint32_t ascii = (b >> 7) ^ 1u;
        const std::uint32_t three =
            static_cast<std::uint32_t>((b & 0xF0) == 0xE0) & static_cast<std::uint32_t>((v & 0xC0C000) == 0x808000);
        const std::uint32_t c3 = (b & 0x0F) << 12 | (v >> 2 & 0xFC0) | (v >> 16 & 0x3F);
        const std::uint32_t inRange =
            static_cast<std::uint32_t>(c3 >= 0x800) & static_cast<std::uint32_t>((c3 & 0xF800) != 0xD800);
        const std::uint32_t good = (ascii & static_cast<std::uint32_t>(b != 0)) | (three & inRange);
        if (!good) return 0;
        const std::uint32_t c = c3 ^ ((c3 ^ b) & (0u - ascii));
        const std::uint16_t code = table[c];
        w[0] = static_cast<std::uint8_t>(code & 0xFF);
        w[1] = static_cast<std::uint8_t>(code >> 8);
        const unsigned predicted = 2u - ascii;
        const unsigned actual = 1u + (code > 0xFF);
        w += predicted;
        if (actual != predicted) w -= static_cast<int>(predicted) - static_cast<int>(actual);
        ++units;
        return 1u + 2u * (b >> 7);  // once good, the lead byte's top bit tells the length
    };
    while (p < end) {
        if (end - p >= 16) {
            const std::uint64_t lo = load64(p), hi = load64(p + 8);
            // A run of sixteen ASCII bytes without a 0 copies at once.
            const std::uint64_t zero = ((lo - 0x0101010101010101ull) & ~lo) | ((hi - 0x0101010101010101ull) & ~hi);
            if (((lo | hi | zero) & kHighBits) == 0) {
                std::memcpy(w, p, 16);
                w += 16;
                p += 16;
                units += 16;
                continue;
            }
            // Two characters of at most three bytes each out of the one word in a register.
            const unsigned first = common(static_cast<std::uint32_t>(lo));
            if (first) {
                const unsigned second = common(static_cast<std::uint32_t>(lo >> (8 * first)));
                p += first + second;
                if (second) continue;
            }
        } else if (end - p >= 3) {
            if (const unsigned used = common(p[0] | p[1] << 8 | static_cast<std::uint32_t>(p[2]) << 16)) {
                p += used;
                continue;
            }
        }
        const std::uint8_t b = *p;
        if (b == 0) break;
        if (b < 0x80) {
            *w++ = b;
            ++p;
            ++units;
            continue;
        }
        // Rare forms (two and four bytes, ill-formed input) through the general decoder. Room
        // for what any input may still become: two codes of two bytes for each byte left.
        const std::size_t at = static_cast<std::size_t>(w - out.data());
        const std::size_t left = static_cast<std::size_t>(end - p);
        if (out.size() < at + 4 * left + 2) {
            out.resize(at + 4 * left + 2);
            w = out.data() + at;
        }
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
