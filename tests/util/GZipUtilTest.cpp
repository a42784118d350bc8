/*
 * The tests cover compression, decompression and the Base64 form used for strings, first by round
 * trips and then with damaged or oversized input, where a GZipError is expected. The output cap is
 * read from the framework settings, which outlive a single test, so a test that changes it has to
 * put it back.
 */
#include "util/GZipUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameworkSettings.h"

namespace {

using Util::GZipError;
using Util::GZipUtil;

TEST(GZipUtil, StringRoundTripKeepsEveryText) {
    // The last text gives its length explicitly, since a plain literal would end at its leading
    // NUL and test nothing more than the empty string.
    const std::vector<std::string> texts = {
        "", "a", "Gyrotube", "网络不稳定，请检查网络！ ünïcødé", std::string(100000, 'x'), std::string("\0\1\2", 3)};
    for (const auto& text : texts) {
        const std::string packed = GZipUtil::CompressString(text);
        EXPECT_EQ(GZipUtil::DecompressString(packed), text) << "length " << text.size();
    }
}

TEST(GZipUtil, OutputIsAGzipStream) {
    const auto packed = GZipUtil::Compress({1, 2, 3});
    // A gzip member has at least a ten-byte header and an eight-byte trailer, hence 18. The two
    // bytes checked next are the format's fixed signature.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
}

TEST(GZipUtil, LongOutputCrossesChunkBoundaries) {
    // This gives 12305 bytes: three full blocks of 4096 and a remainder of 17, so the last block
    // is a partial one.
    std::vector<std::uint8_t> raw(3 * 4096 + 17);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    EXPECT_EQ(GZipUtil::Decompress(GZipUtil::Compress(raw)), raw);
}

TEST(GZipUtil, BrokenStreamsThrow) {
    auto packed = GZipUtil::Compress(std::vector<std::uint8_t>(5000, 42));
    auto truncated = packed;
    truncated.resize(truncated.size() / 2);
    auto corrupt = packed;
    // Index 12 lies just past a plain ten-byte header, so the damage hits the compressed data and
    // not the signature.
    corrupt[12] ^= 0xff;
    const std::vector<std::vector<std::uint8_t>> cases = {{}, {1, 2, 3, 4}, truncated, corrupt};
    for (const auto& c : cases) EXPECT_THROW(GZipUtil::Decompress(c), GZipError) << "size " << c.size();
}

TEST(GZipUtil, OutputPastTheCapFails) {
    // A small stream that inflates past the default cap of 64 MiB.
    const auto bomb = GZipUtil::Compress(std::vector<std::uint8_t>(GZipUtil::kDefaultMaxOutput + 1, 0));
    // The packed size stays under 1 MiB although the content is one byte over the cap, so the
    // limit has to act on the output and not on the input.
    ASSERT_LT(bomb.size(), 1u << 20);
    EXPECT_THROW(GZipUtil::Decompress(bomb), GZipError);

    struct Case {
        std::size_t size;
        bool fits;
    };
    // The cap is inclusive: 5000 bytes still fit and 5001 do not.
    platform::FrameworkSettings::set("gzipMaxBytes", "5000");
    for (const Case c : {Case{4999, true}, Case{5000, true}, Case{5001, false}, Case{9000, false}}) {
        const auto packed = GZipUtil::Compress(std::vector<std::uint8_t>(c.size, 7));
        if (c.fits)
            EXPECT_EQ(GZipUtil::Decompress(packed).size(), c.size);
        else
            EXPECT_THROW(GZipUtil::Decompress(packed), GZipError) << c.size;
    }
    // Clearing the value brings the default cap back for later tests. The checks above use EXPECT,
    // so a failed one does not skip this step.
    platform::FrameworkSettings::set("gzipMaxBytes", std::nullopt);
}

TEST(GZipUtil, Base64MatchesTheStandardAlphabet) {
    struct Case {
        std::string raw, text;
    };
    // The inputs cover each padding length: one byte gives "==", two give "=", three give none.
    // The last pair reaches the two symbols outside letters and digits: fb ff splits into the
    // six-bit groups 62, 63 and 60, which are '+', '/' and '8'.
    const std::vector<Case> cases = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                     {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(GZipUtil::ToBase64(reinterpret_cast<const std::uint8_t*>(c.raw.data()), c.raw.size()), c.text);
        const auto back = GZipUtil::FromBase64(c.text);
        EXPECT_EQ(std::string(back.begin(), back.end()), c.raw);
    }
}

TEST(GZipUtil, MalformedBase64Throws) {
    // In order: a length that is not a multiple of four, a foreign character, padding at the
    // start, data after padding, padding in the middle, and a trailing newline.
    for (const char* text : {"Zm9", "Zm9v!A==", "=Zm9", "Zg=a", "Zm9vYg==Zm9v", "Zg==\n"})
        EXPECT_THROW(GZipUtil::FromBase64(text), GZipError) << text;
    EXPECT_THROW(GZipUtil::DecompressString("not base64"), GZipError);
}

}  // namespace
