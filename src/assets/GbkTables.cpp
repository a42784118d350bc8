/*
 * Builds both directions of the GBK conversion by asking iconv about one code at a time. The
 * arrays start out filled with their replacement values, so a code that iconv refuses needs no
 * handling of its own. The first call to either accessor builds both tables, and later calls
 * return references to the same arrays.
 */
#include "assets/GbkTables.h"

#include <iconv.h>

#include <memory>

#include "platform/log/Log.h"

namespace Engine {
namespace {

constexpr std::uint16_t kReplacement = 0xFFFD;
constexpr std::uint16_t kUnmappedGbk = '?';

struct Tables {
    std::array<std::uint16_t, 65536> toUtf16{};
    std::array<std::uint16_t, 65536> toGbk{};
};

// Converts one code; returns the number of output bytes, 0 when iconv refuses it.
std::size_t convertOne(iconv_t cd, const unsigned char* in, std::size_t inLen, unsigned char* out, std::size_t outCap) {
    // Puts the descriptor back in its initial state, so an earlier refused code cannot affect this
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    char* op = reinterpret_cast<char*>(out);
    std::size_t il = inLen, ol = outCap;
    // Input left over counts as a refusal too, since the code was not converted whole.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return 0;
    return outCap - ol;
}

std::unique_ptr<Tables> build() {
    auto t = std::make_unique<Tables>();
    t->toUtf16.fill(kReplacement);
    t->toGbk.fill(kUnmappedGbk);
    // ASCII is filled in before iconv is opened, so it maps to itself even when there is no
    // converter.
    for (unsigned u = 0; u < 0x80; ++u) t->toGbk[u] = static_cast<std::uint16_t>(u);
    iconv_t dec = iconv_open("UTF-16LE", "CP936");
    iconv_t enc = iconv_open("CP936", "UTF-16LE");
    if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1)) {
        platform::log::error("iconv has no CP936 converter; GBK texts convert as '?' and U+FFFD only");
        if (dec != reinterpret_cast<iconv_t>(-1)) iconv_close(dec);
        if (enc != reinterpret_cast<iconv_t>(-1)) iconv_close(enc);
        return t;
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const unsigned char in[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            unsigned char out[8];
            // Exactly two bytes means one UTF-16 unit, which is what an entry can hold. The pair
            // B0 A1 is stored at index 0xA1B0, the value a little-endian 16-bit read of the pair
            // gives.
            if (convertOne(dec, in, 2, out, sizeof out) == 2)
                t->toUtf16[lead + 256 * trail] = static_cast<std::uint16_t>(out[0] | out[1] << 8);
        }
    for (unsigned u = 0x80; u < 0x10000; ++u) {
        // Surrogate halves are not characters by themselves; their entries stay '?'.
        if (u >= 0xD800 && u < 0xE000) continue;
        const unsigned char in[2] = {static_cast<unsigned char>(u & 0xFF), static_cast<unsigned char>(u >> 8)};
        unsigned char out[8];
        const std::size_t n = convertOne(enc, in, 2, out, sizeof out);
        if (n == 1)
            t->toGbk[u] = out[0];
        else if (n == 2)
            t->toGbk[u] = static_cast<std::uint16_t>(out[0] | out[1] << 8);
    }
    iconv_close(dec);
    iconv_close(enc);
    // Written after the loops, so these two entries hold whatever iconv answered for U+20AC. Index
    // 0x80 is lead 0x80 with trail 0.
    t->toGbk[0x20AC] = 0x80;
    t->toUtf16[0x80] = 0x20AC;
    return t;
}

const Tables& tables() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::unique_ptr<Tables> t = build();
    return *t;
}

}  // namespace

const std::array<std::uint16_t, 65536>& Tab_GBK_To_UTF16::m_aCharTable_GBK_To_UTF16() { return tables().toUtf16; }
const std::array<std::uint16_t, 65536>& Tab_UTF16_To_GBK::m_aCharTable_UTF16_To_GBK() { return tables().toGbk; }

}  // namespace Engine
