// Both GBK walks against glibc's iconv, character by character over the whole code page and
// over long mixed Chinese and ASCII text, where the block walks do their work.
#include <iconv.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "assets/SystemManager.h"
#include "platform/core/Utf8.h"

namespace {

using Engine::Bytes;
using Engine::SystemManager;

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // The whole input converted, or nothing when iconv refuses any of it.
    bool convert(const std::string& in, std::string& out) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.assign(in.size() * 4 + 16, '\0');
        char* ip = const_cast<char*>(in.data());
        char* op = out.data();
        std::size_t il = in.size(), ol = out.size();
        const bool done = iconv(m_cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
        out.resize(out.size() - ol);
        return done;
    }

private:
    iconv_t m_cd;
};

std::string utf8(char32_t c) {
    std::string s;
    platform::Utf8::append(s, c);
    return s;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Every unit of the basic plane but 0 and the surrogates, each followed by `gap` ASCII letters
// so that the characters fall at every offset of a block.
TEST(GbkIconv, TextToGbkMatchesIconvForEveryUnit) {
    Iconv enc("CP936", "UTF-8");
    ASSERT_TRUE(enc.ok());
    for (int gap : {0, 1, 2, 5}) {
        std::string text;
        std::string expected;
        for (char32_t u = 1; u < 0x10000; ++u) {
            if (u >= 0xD800 && u < 0xE000) continue;
            const std::string one = utf8(u);
            std::string code;
            text += one;
            expected += enc.convert(one, code) ? code : "?";  // an unmapped character stays '?'
            for (int g = 0; g < gap; ++g) {
                text.push_back(static_cast<char>('a' + (u + g) % 26));
                expected.push_back(static_cast<char>('a' + (u + g) % 26));
            }
        }
        // Pieces within the length limit, cut at character boundaries.
        std::size_t at = 0, expectedAt = 0;
        while (at < text.size()) {
            std::size_t cut = std::min(text.size(), at + 90000);
            while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
            const std::string piece = text.substr(at, cut - at);
            const Bytes got = SystemManager::StringToGBKArray(piece);
            ASSERT_LE(expectedAt + got.size(), expected.size()) << "gap " << gap;
            ASSERT_EQ(got, bytesOf(expected.substr(expectedAt, got.size()))) << "gap " << gap << ", piece at " << at;
            at = cut;
            expectedAt += got.size();
        }
        EXPECT_EQ(expectedAt, expected.size()) << "gap " << gap;
    }
}

// Every two-byte code in one text; a pair iconv refuses reads as U+FFFD, and every pair that
// decodes encodes back to itself.
TEST(GbkIconv, GbkToUtf16MatchesIconvForEveryPair) {
    Iconv dec("UTF-16LE", "CP936");
    ASSERT_TRUE(dec.ok());
    Bytes gbk;
    Bytes expected;
    Engine::Units decoded;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string unit;
            const bool known = dec.convert(pair, unit) && unit.size() == 2;
            if (!known) unit = "\xFD\xFF";
            gbk.insert(gbk.end(), pair.begin(), pair.end());
            expected.insert(expected.end(), unit.begin(), unit.end());
            if (known) {
                const auto u =
                    static_cast<std::uint16_t>(static_cast<unsigned char>(unit[0]) | static_cast<unsigned char>(unit[1]) << 8);
                ASSERT_EQ(SystemManager::UTF16_To_GBK(Engine::Units{u}), bytesOf(pair))
                    << std::hex << "pair " << lead << ' ' << trail;
            }
        }
    expected.push_back(0);
    expected.push_back(0);
    ASSERT_LT(gbk.size(), 100000u);  // within the length limit in one text
    const Bytes got = SystemManager::GBK_To_UTF16(gbk);
    EXPECT_EQ(got, expected);
}

// Text like the benchmark's: half ASCII letters, half common Chinese characters, at random.
TEST(GbkIconv, MixedTextMatchesIconvBothWays) {
    Iconv enc("CP936", "UTF-8");
    Iconv dec("UTF-16LE", "CP936");
    ASSERT_TRUE(enc.ok() && dec.ok());
    std::mt19937 rng(7);
    for (int round = 0; round < 8; ++round) {
        std::string text;
        const std::size_t chars = 1000 + rng() % 30000;
        for (std::size_t i = 0; i < chars; ++i) {
            const std::uint32_t r = rng();
            text += r % 2 ? std::string(1, static_cast<char>('a' + r / 2 % 26)) : utf8(0x4E00 + r / 2 % 0x51A5);
        }
        std::string gbk, units;
        ASSERT_TRUE(enc.convert(text, gbk));
        ASSERT_TRUE(dec.convert(gbk, units));
        units.append(2, '\0');
        EXPECT_EQ(SystemManager::StringToGBKArray(text), bytesOf(gbk)) << "round " << round;
        EXPECT_EQ(SystemManager::GBK_To_UTF16(bytesOf(gbk)), bytesOf(units)) << "round " << round;
    }
}

}  // namespace
