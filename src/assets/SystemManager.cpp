#include "assets/SystemManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Little-endian on every platform we build for: a pair read as a 16-bit word is lead + 256 * trail.
static_assert(std::endian::native == std::endian::little, "the GBK walks read words little-endian");

// Bit k set for p[k] >= 0x80, over the 64 bytes at p.
std::uint64_t highBytes64(const std::uint8_t* p) {
    std::uint64_t m = 0;
#if defined(__SSE2__)
    for (int q = 0; q < 4; ++q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q));
        m |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(v))) << (16 * q);
    }
#else
    for (unsigned k = 0; k < 64; ++k) m |= static_cast<std::uint64_t>(p[k] >> 7) << k;
#endif
    return m;
}

// The lead bytes among the high bytes of a block that starts where a character starts. Every
// run of high bytes starts a character (the byte before it is ASCII or the trail of a pair),
// and its bytes go lead, trail, lead, ...: the leads stand at an even distance from the run's
// start. Adding a run's first bit to the run clears the whole run (the carry stops at the
// ASCII byte behind it), which picks out the runs that start at an odd position.
std::uint64_t leadBytes(std::uint64_t high) {
    constexpr std::uint64_t even = 0x5555555555555555ull;
    const std::uint64_t runStarts = high & ~(high << 1);
    const std::uint64_t oddRuns = high & ~(high + (runStarts & ~even));
    return (high & ~oddRuns & even) | (oddRuns & ~even);
}

void widen64(const std::uint8_t* p, std::uint8_t* w) {
#if defined(__SSE2__)
    for (int q = 0; q < 4; ++q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 32 * q), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 32 * q + 16), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
    }
#else
    for (unsigned k = 0; k < 64; ++k) {
        w[2 * k] = p[k];
        w[2 * k + 1] = 0;
    }
#endif
}

}  // namespace

Bytes SystemManager::GBK_To_UTF16(const Bytes& bytes) {
    if (bytes.size() > static_cast<std::size_t>(MAX_CHAR_COUNT)) return {};
    const auto& table = Tab_GBK_To_UTF16::m_aCharTable_GBK_To_UTF16();
    const std::size_t n = bytes.size();
    Bytes out(n * 2 + 2);
    const std::uint8_t* in = bytes.data();
    std::uint8_t* w = out.data();
    std::size_t i = 0;
    // 64 bytes at a time while a pair at the block's last byte has its trail. ASCII widens at
    // once; otherwise the lead bytes of the whole block come out of its high-byte mask, and
    // each character is one look-up with nothing carried from one character to the next but
    // the output pointer. A pair whose lead ends the block moves the next block on by one.
    while (n - i >= 65) {
        const std::uint64_t high = highBytes64(in + i);
        if (high == 0) {
            widen64(in + i, w);
            w += 128;
            i += 64;
            continue;
        }
        const std::uint64_t leads = leadBytes(high);
        for (std::uint64_t s = ~(leads << 1); s != 0; s &= s - 1) {
            const int at = std::countr_zero(s);
            std::uint16_t pair;
            std::memcpy(&pair, in + i + static_cast<std::size_t>(at), sizeof pair);
            const std::uint32_t b = pair & 0xFFu;
            const std::uint32_t lead = static_cast<std::uint32_t>(leads >> at) & 1u;
            // An ASCII byte reads entry 0, which stays in the cache, and then keeps itself.
            const std::uint32_t looked = table[pair & (0u - lead)];
            const auto unit = static_cast<std::uint16_t>(b ^ ((looked ^ b) & (0u - lead)));
            std::memcpy(w, &unit, sizeof unit);
            w += 2;
        }
        i += 64 + static_cast<std::size_t>(leads >> 63);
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

namespace {

// Sixteen bytes of UTF-8 at p (reading up to p[17]), one bit per byte position k.
struct Block {
    std::uint32_t high = 0;   // 0x80 and above
    std::uint32_t cont = 0;   // 10xxxxxx, a continuation byte; positions 0 to 17
    std::uint32_t lead3 = 0;  // 1110xxxx, the lead byte of a three-byte form
    std::uint32_t zero = 0;
    std::uint32_t bad = 0;  // a three-byte lead whose form is overlong or a surrogate
    // The unit that starts at k: the byte itself below 0x80, else the three-byte decoding.
    alignas(16) std::array<std::uint16_t, 16> unit{};
};

void readBlock(const std::uint8_t* p, Block& k) {
#if defined(__SSE2__)
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    const auto bits = [](__m128i m) { return static_cast<std::uint32_t>(_mm_movemask_epi8(m)); };
    const auto byte = [](int b) { return _mm_set1_epi8(static_cast<char>(b)); };
    const auto isCont = [&](__m128i v) { return _mm_cmpeq_epi8(_mm_and_si128(v, byte(0xC0)), byte(0x80)); };
    k.high = bits(v0);
    k.cont = bits(isCont(v0)) | bits(isCont(v2)) << 2;
    k.lead3 = bits(_mm_cmpeq_epi8(_mm_and_si128(v0, byte(0xF0)), byte(0xE0)));
    k.zero = bits(_mm_cmpeq_epi8(v0, _mm_setzero_si128()));
    // Eight positions at a time in 16-bit lanes.
    const auto half = [](__m128i b0, __m128i b1, __m128i b2, __m128i& unit) {
        const auto word = [](int w) { return _mm_set1_epi16(static_cast<short>(w)); };
        const __m128i c3 = _mm_or_si128(
            _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b0, word(0x0F)), 12), _mm_slli_epi16(_mm_and_si128(b1, word(0x3F)), 6)),
            _mm_and_si128(b2, word(0x3F)));
        const __m128i ascii = _mm_cmplt_epi16(b0, word(0x80));
        unit = _mm_or_si128(_mm_and_si128(ascii, b0), _mm_andnot_si128(ascii, c3));
        const __m128i top = _mm_and_si128(c3, word(0xF800));
        return _mm_or_si128(_mm_cmpeq_epi16(top, _mm_setzero_si128()), _mm_cmpeq_epi16(top, word(0xD800)));
    };
    const __m128i z = _mm_setzero_si128();
    __m128i lo, hi;
    const __m128i badLo = half(_mm_unpacklo_epi8(v0, z), _mm_unpacklo_epi8(v1, z), _mm_unpacklo_epi8(v2, z), lo);
    const __m128i badHi = half(_mm_unpackhi_epi8(v0, z), _mm_unpackhi_epi8(v1, z), _mm_unpackhi_epi8(v2, z), hi);
    _mm_store_si128(reinterpret_cast<__m128i*>(k.unit.data()), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(k.unit.data() + 8), hi);
    k.bad = bits(_mm_packs_epi16(badLo, badHi)) & k.lead3;
#else
    for (unsigned i = 0; i < 18; ++i) k.cont |= static_cast<std::uint32_t>((p[i] & 0xC0) == 0x80) << i;
    for (unsigned i = 0; i < 16; ++i) {
        const std::uint32_t b = p[i];
        const std::uint32_t lead = (b & 0xF0) == 0xE0;
        const std::uint32_t c3 = (b & 0x0F) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
        k.high |= static_cast<std::uint32_t>(b >= 0x80) << i;
        k.lead3 |= lead << i;
        k.zero |= static_cast<std::uint32_t>(b == 0) << i;
        k.bad |= (lead & static_cast<std::uint32_t>((c3 & 0xF800) == 0 || (c3 & 0xF800) == 0xD800)) << i;
        k.unit[i] = static_cast<std::uint16_t>(b < 0x80 ? b : c3);
    }
#endif
}

}  // namespace

Bytes SystemManager::StringToGBKArray(const std::string& text) {
    // UTF16_To_GBK(Utf16Units(text)) in one pass: same units, same stop at the first 0 unit
    // and the same limit, without the intermediate array.
    const auto& table = Tab_UTF16_To_GBK::m_aCharTable_UTF16_To_GBK();
    // Two spare bytes: every code is written as two bytes and the pointer moves by its length.
    // No character takes more bytes in GBK than in UTF-8 but for the rare forms below, which
    // make room for themselves.
    Bytes out(text.size() + 2);
    std::uint8_t* w = out.data();
    const auto* const base = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* p = base;
    const auto* const end = p + text.size();
    std::size_t units = 0;
    auto put = [&](std::uint16_t unit) {
        const std::uint16_t code = table[unit];
        w[0] = static_cast<std::uint8_t>(code & 0xFF);
        w[1] = static_cast<std::uint8_t>(code >> 8);
        w += 1 + (code > 0xFF);
        ++units;
    };
    // One character through the general decoder; false at the 0 that ends the text.
    auto general = [&]() -> bool {
        const std::uint8_t b = *p;
        if (b == 0) return false;
        if (b < 0x80) {
            *w++ = b;
            ++p;
            ++units;
            return true;
        }
        // Room for what any input may still become: two codes of two bytes for each byte left.
        const std::size_t at = static_cast<std::size_t>(w - out.data());
        const std::size_t left = static_cast<std::size_t>(end - p);
        if (out.size() < at + 4 * left + 2) {
            out.resize(at + 4 * left + 2);
            w = out.data() + at;
        }
        std::size_t i = static_cast<std::size_t>(p - base);
        char32_t c = DecodeCodePoint(text, i);
        p = base + i;
        if (c >= 0x10000) {
            c -= 0x10000;
            put(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            put(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            put(static_cast<std::uint16_t>(c));
        }
        return true;
    };
    // Sixteen bytes at a time. A block of ASCII copies at once. A block of ASCII and
    // well-formed three-byte forms (what Chinese text is made of) has its units worked out
    // side by side, and each character then costs a table look-up: the output moves on by the
    // length the kind predicts (one byte for ASCII, two otherwise), so that the next store
    // does not wait for the table, and a code of the other length (an unmapped '?', the
    // single-byte euro) corrects it. Anything else goes through the general decoder up to the
    // block's end.
    bool ended = false;
    Block k;
    while (!ended && end - p >= 18) {
        readBlock(p, k);
        if (((k.high | k.zero) & 0xFFFFu) == 0) {
            std::memcpy(w, p, 16);
            w += 16;
            p += 16;
            units += 16;
            continue;
        }
        // Each three-byte lead followed by its two continuation bytes, no other continuation
        // byte in the block, nothing but ASCII and those forms; what follows the block is the
        // next block's to check.
        const std::uint32_t tails = (k.lead3 << 1) | (k.lead3 << 2);
        if (((k.zero | k.bad | (k.high & ~k.cont & ~k.lead3)) & 0xFFFFu) == 0 && (k.cont & (0xFFFFu | tails)) == tails) {
            for (std::uint32_t s = ~k.cont & 0xFFFFu; s != 0; s &= s - 1) {
                const int at = std::countr_zero(s);
                const std::uint16_t code = table[k.unit[static_cast<std::size_t>(at)]];
                w[0] = static_cast<std::uint8_t>(code & 0xFF);
                w[1] = static_cast<std::uint8_t>(code >> 8);
                // The kind from the mask, not from the unit: a compare there would become a
                // branch on the kind, which half of the characters would mispredict.
                const std::uint32_t lead = (k.lead3 >> at) & 1u;
                const std::uint32_t twoBytes = code > 0xFF;
                w += 1 + lead;
                if (twoBytes != lead) w += static_cast<int>(twoBytes) - static_cast<int>(lead);
                ++units;
            }
            // A three-byte form at 14 or 15 reaches into the next block.
            p += 16 + (k.lead3 >> 14);
            continue;
        }
        for (const auto* stop = p + 16; !ended && p < stop;) ended = !general();
    }
    while (!ended && p < end) ended = !general();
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
