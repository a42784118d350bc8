// The one UTF-8 decoder and the text drawing that reads through it.
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include "platform/render/FontAtlas.h"
#include "support/Utf8Cases.h"

namespace {

using platform::Utf8;

// Runs each case through both entry points, Utf8::decode and the font atlas, against one expected
// text, so the two cannot drift apart.
TEST(Utf8, EachIllFormedSequenceBecomesOneReplacement) {
    for (const auto& c : testing_support::utf8Cases()) {
        SCOPED_TRACE(c.name);
        const auto got = Utf8::decode(c.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected);
        const auto drawn = platform::FontAtlas::decodeUtf8(c.bytes);
        EXPECT_EQ(std::u32string(drawn.begin(), drawn.end()), c.expected);
        // A replacement character in the expected text marks ill-formed input, except where the
        // input itself spells out U+FFFD. That case is found by its name, which must match the
        // table exactly.
        const bool wellFormed = c.expected.find(U'\uFFFD') == std::u32string::npos || std::string(c.name) == "U+FFFD written out";
        EXPECT_EQ(Utf8::valid(c.bytes), wellFormed);
        // What decoding gives encodes back to well-formed text that decodes the same.
        std::string again;
        for (char32_t ch : c.expected) Utf8::append(again, ch);
        EXPECT_TRUE(Utf8::valid(again));
        const auto round = Utf8::decode(again);
        EXPECT_EQ(std::u32string(round.begin(), round.end()), c.expected);
    }
}

TEST(Utf8, EncodingRefusesWhatIsNoCharacter) {
    // Both ends of the surrogate range, and the first value past U+10FFFF.
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string out;
        Utf8::append(out, bad);
        // The UTF-8 bytes of U+FFFD.
        EXPECT_EQ(out, "\xEF\xBF\xBD");
    }
}

}  // namespace
