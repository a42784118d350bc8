// The block-at-a-time GBK walks against plain byte-by-byte ones, over texts that put every kind
// of byte at every offset of a word: ASCII runs, pairs, a lead byte at the end, ill-formed UTF-8.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "assets/GbkTables.h"
#include "assets/SystemManager.h"

namespace {

using Engine::Bytes;
using Engine::SystemManager;

// GBK to UTF-16 one byte at a time: a lead byte takes the next byte as its trail; a lead byte
// at the very end pairs with a trail of 0.
Bytes gbkToUtf16Plain(const Bytes& in) {
    const auto& table = Engine::Tab_GBK_To_UTF16::m_aCharTable_GBK_To_UTF16();
    Bytes out;
    for (std::size_t i = 0; i < in.size();) {
        std::uint16_t unit = in[i];
        std::size_t used = 1;
        if (in[i] >= 0x80) {
            const std::uint8_t trail = i + 1 < in.size() ? in[i + 1] : 0;
            unit = table[in[i] + 256u * trail];
            used = i + 1 < in.size() ? 2 : 1;
        }
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
        i += used;
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::string randomText(std::mt19937& rng, std::size_t chars, bool illFormed) {
    static const char* pieces[] = {"a",
                                   "Z",
                                   " ",
                                   "\xe4\xb8\xad",
                                   "\xe5\x9b\xbd",
                                   "\xc3\xa9",
                                   "\xe2\x82\xac",
                                   "\xf0\x9f\x98\x80",
                                   "\xef\xbf\xbd",
                                   "abcdefghijklmnop",
                                   "\xe2\x98\x83"};
    static const char* broken[] = {"\x80", "\xe4\xb8", "\xed\xa0\x80", "\xc0\xaf", "\xff", "\xe4"};
    std::string s;
    for (std::size_t i = 0; i < chars; ++i) {
        if (illFormed && rng() % 9 == 0)
            s += broken[rng() % std::size(broken)];
        else
            s += pieces[rng() % std::size(pieces)];
    }
    return s;
}

TEST(GbkWalk, GbkToUtf16MatchesTheByteWalkAtEveryLength) {
    std::mt19937 rng(11);
    for (std::size_t n = 0; n < 200; ++n) {  // up to three blocks of 64
        for (int round = 0; round < 20; ++round) {
            Bytes in(n);
            const int kind = round % 4;  // random bytes, ASCII only, high bytes only, ASCII runs with pairs
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t r = rng();
                in[i] = kind == 0   ? static_cast<std::uint8_t>(r)
                        : kind == 1 ? static_cast<std::uint8_t>(r % 0x80)
                        : kind == 2 ? static_cast<std::uint8_t>(0x81 + r % 0x7E)
                                    : static_cast<std::uint8_t>(r % 5 == 0 ? 0xD6 : 'a' + r % 26);
            }
            ASSERT_EQ(SystemManager::GBK_To_UTF16(in), gbkToUtf16Plain(in)) << "length " << n << " kind " << kind;
        }
    }
}

TEST(GbkWalk, OnePassTextToGbkMatchesTheTwoStepConversion) {
    std::mt19937 rng(5);
    for (std::size_t chars = 0; chars < 60; ++chars) {
        for (int round = 0; round < 12; ++round) {
            const std::string text = randomText(rng, chars, round % 2 == 1);
            ASSERT_EQ(SystemManager::StringToGBKArray(text), SystemManager::UTF16_To_GBK(SystemManager::Utf16Units(text)))
                << "text of " << text.size() << " bytes, round " << round;
        }
    }
    // A 0 byte ends the text wherever it stands in a word.
    for (std::size_t at = 0; at < 20; ++at) {
        std::string text(24, 'x');
        text[at] = '\0';
        EXPECT_EQ(SystemManager::StringToGBKArray(text), Bytes(at, 'x')) << "0 at " << at;
    }
}

}  // namespace
