// Bundle codec, block cipher, GBK conversion and the small text helpers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "assets/AssetFixture.h"
#include "assets/AssetSettings.h"
#include "assets/SystemManager.h"
#include "platform/core/AppFolders.h"
#include "platform/core/FrameworkSettings.h"
#include "platform/core/Paths.h"
#include "support/Process.h"
#include "support/FileSizeLimit.h"
#include "support/Utf8Cases.h"

namespace asset_tests {
namespace {

using Engine::Bytes;
using Engine::SystemManager;
using Engine::Units;

// Adds nothing to AssetFixture but a suite name. Each test gets a fresh fixture object, but the
// asset settings belong to the whole process, so the two tests that switch them load the usual
// file again at their end.
class SystemManagerTest : public AssetFixture {};

// An encoded bundle starts with a four-byte mark. Three bytes cannot hold one and come back
// without a log line; longer data with another mark also comes back unchanged, but the mark found
// is logged.
TEST_F(SystemManagerTest, DecryptBundleFilePassesShortAndUnmarkedBytesThrough) {
    const Bytes three{1, 2, 3};
    EXPECT_EQ(SystemManager::DecryptBundleFile(three), three);
    EXPECT_TRUE(logLines().empty());
    const Bytes plain{'G', 'Y', 'B', 'N', 9};
    EXPECT_EQ(SystemManager::DecryptBundleFile(plain), plain);
    EXPECT_TRUE(logged(platform::log::Level::Info, "解密标记不对，不需要解密GYBN"));
}

TEST_F(SystemManagerTest, EncryptBundleFileRoundTripsAndDoesNotEncodeTwice) {
    const std::string src = root() + "/a.u3d", dst = root() + "/a.enc";
    // The explicit length keeps the 0 byte inside the text, where a plain literal would end at
    // "bundle". Encoding puts the four bytes VOXR in front, so 13 bytes become 17, which is the
    // value returned.
    const std::string original("bundle\0bytes\xff", 13);
    writeFile(src, original);
    EXPECT_EQ(SystemManager::EncryptBundleFile(src, dst, false), 17);
    const std::string enc = readFile(dst);
    EXPECT_EQ(enc.substr(0, 4), "VOXR");
    const Bytes back = SystemManager::DecryptBundleFile(Bytes(enc.begin(), enc.end()));
    EXPECT_EQ(std::string(back.begin(), back.end()), original);

    // Already encoded: nothing written, the file's length returned.
    const std::string again = root() + "/again.enc";
    EXPECT_EQ(SystemManager::EncryptBundleFile(dst, again, false), 17);
    EXPECT_FALSE(std::filesystem::exists(again));

    // The source goes only once its encoded copy exists.
    EXPECT_EQ(SystemManager::EncryptBundleFile(src, root() + "/no/such/folder/x.enc", true), -1);
    EXPECT_TRUE(std::filesystem::exists(src));
    EXPECT_EQ(SystemManager::EncryptBundleFile(src, root() + "/b.enc", true), 17);
    EXPECT_FALSE(std::filesystem::exists(src));
    // A source that cannot be read gives -1, the same result as a target that cannot be written.
    EXPECT_EQ(SystemManager::EncryptBundleFile(root() + "/missing", root() + "/c.enc", false), -1);
}

// With the delete flag set, a failed encode must leave three things: the source byte for byte, a
// result of -1, and no temporary file.
TEST_F(SystemManagerTest, EncryptBundleFileThatCannotFinishKeepsItsSource) {
    struct Case {
        const char* name;
        std::string target;
        std::size_t fileSizeLimit;  // 0: none
    };
    // A target that is a folder with a file in it cannot be replaced; a limit cuts the write.
    std::filesystem::create_directories(root() + "/occupied");
    writeFile(root() + "/occupied/keep", "k");
    // The two cases fail at different stages. The first has a target that cannot be replaced; the
    // second needs 3004 bytes, mark included, and is stopped at 1000.
    const std::vector<Case> cases = {{"target cannot be replaced", root() + "/occupied", 0},
                                     {"write cut short", root() + "/cut.enc", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string src = root() + "/source.u3d";
        const std::string original(3000, 'b');
        writeFile(src, original);
        long long written = 0;
        {
            // The limit lives only inside these braces. Left active, it would also cut the
            // 3000-byte source that the next case writes.
            std::optional<testing_support::FileSizeLimit> limit;
            if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
            written = SystemManager::EncryptBundleFile(src, c.target, true);
        }
        EXPECT_EQ(written, -1);
        EXPECT_EQ(readFile(src), original);
        EXPECT_TRUE(logged(platform::log::Level::Error, "source kept"));
        for (const auto& e : std::filesystem::directory_iterator(root()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

TEST_F(SystemManagerTest, IllFormedTextDecodesLikeEveryOtherReader) {
    for (const auto& c : testing_support::utf8Cases()) {
        SCOPED_TRACE(c.name);
        std::u32string points;
        // The loop has no step of its own: DecodeCodePoint moves i past what it read. It has to
        // move on ill-formed bytes too, or this would never end.
        for (std::size_t i = 0; i < c.bytes.size();) points.push_back(SystemManager::DecodeCodePoint(c.bytes, i));
        EXPECT_EQ(points, c.expected);
        Units expectedUnits;
        for (char32_t ch : c.expected) {
            if (ch >= 0x10000) {
                // Code points from 0x10000 up take two units. For U+1F600 the remainder is 0xF600:
                // its upper bits 0x3D give 0xD83D, and its lower ten bits 0x200 give 0xDE00.
                expectedUnits.push_back(static_cast<std::uint16_t>(0xD800 + ((ch - 0x10000) >> 10)));
                expectedUnits.push_back(static_cast<std::uint16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
            } else {
                expectedUnits.push_back(static_cast<std::uint16_t>(ch));
            }
        }
        EXPECT_EQ(SystemManager::Utf16Units(c.bytes), expectedUnits);
    }
}

// EncryptData changes the array in place and returns the negated sum of the plain bytes, cut to
// eight bits: 1 + 2 + 3 = 6 gives 256 - 6 = 0xFA. DecryptData restores the bytes and reports
// whether they match that checksum, so the caller has to keep it.
TEST_F(SystemManagerTest, BlockCipherChecksumAndEndIndex) {
    Bytes data{1, 2, 3};
    const std::uint8_t sum = SystemManager::EncryptData(data, 0, 3);
    EXPECT_EQ(sum, 0xFA);
    EXPECT_NE(data, (Bytes{1, 2, 3}));
    EXPECT_TRUE(SystemManager::DecryptData(data, 0, 3, sum));
    EXPECT_EQ(data, (Bytes{1, 2, 3}));

    // The third argument is an end index: only byte 1 is touched.
    Bytes part{1, 2, 3};
    EXPECT_EQ(SystemManager::EncryptData(part, 1, 2), 0xFE);
    EXPECT_EQ(part[0], 1);
    EXPECT_EQ(part[2], 3);
    Bytes tampered = part;
    tampered[1] ^= 1;
    EXPECT_FALSE(SystemManager::DecryptData(tampered, 1, 2, 0xFE));
    // A range past the end is clamped, never read beyond the array.
    Bytes shortData{5};
    // Only the single byte 5 is counted although the end index is 10, hence 256 - 5 = 0xFB.
    EXPECT_EQ(SystemManager::EncryptData(shortData, 0, 10), 0xFB);
}

// GBK_To_UTF16 returns bytes, low byte first, and ends them with a 0 unit; ShortConverter joins
// them into units again. UTF16_To_GBK adds no terminator, so the way back is compared with the
// input alone.
TEST_F(SystemManagerTest, GbkPairsConvertBothWays) {
    struct Case {
        Bytes gbk;
        Units units;
    };
    const Case cases[] = {
        {{0xD6, 0xD0}, {0x4E2D}}, {{0x41}, {0x0041}},
        {{0x80}, {0x20AC}},       {{0xB9, 0xFA, 0x41, 0xBC, 0xD2}, {0x56FD, 0x0041, 0x5BB6}},
        {{0xA1, 0xA1}, {0x3000}},
    };
    for (const auto& c : cases) {
        Units expected = c.units;
        expected.push_back(0);
        EXPECT_EQ(SystemManager::ShortConverter(SystemManager::GBK_To_UTF16(c.gbk)), expected);
        EXPECT_EQ(SystemManager::UTF16_To_GBK(c.units), c.gbk);
    }
    // A lead byte at the very end pairs with a trail of 0.
    EXPECT_EQ(SystemManager::GBK_To_UTF16(Bytes{0x41, 0xD6}).size(), 6u);
    EXPECT_EQ(SystemManager::StringToGBKArray("中A"), (Bytes{0xD6, 0xD0, 0x41}));
    // The text form also trims: the outer spaces and the closing 0 byte are gone from the result.
    EXPECT_EQ(SystemManager::GBKArrayToString(Bytes{0x20, 0xD6, 0xD0, 0xB9, 0xFA, 0x20, 0x00}), "中国");
    EXPECT_EQ(SystemManager::GBKArrayToString(nullptr), "");
    EXPECT_TRUE(logged(platform::log::Level::Warn, "data is null!"));
    // Units stop at the first 0.
    EXPECT_EQ(SystemManager::UTF16_To_GBK(Units{0x41, 0, 0x42}), Bytes{0x41});
}

// The limit counts input elements, bytes one way and units the other. At the limit, 100000 letters
// give 200000 bytes plus two for the closing 0. One element more gives an empty result, not a
// shortened one and not even a terminator.
TEST_F(SystemManagerTest, GbkLimitIsOneHundredThousand) {
    EXPECT_EQ(SystemManager::GBK_To_UTF16(Bytes(100000, 'a')).size(), 200002u);
    EXPECT_TRUE(SystemManager::GBK_To_UTF16(Bytes(100001, 'a')).empty());
    EXPECT_EQ(SystemManager::UTF16_To_GBK(Units(100000, 'a')).size(), 100000u);
    EXPECT_TRUE(SystemManager::UTF16_To_GBK(Units(100001, 'a')).empty());
}

// Encrypt gives the usual 32 hex digits but answers empty text with empty text. EncryptByMD5 does
// hash empty text, and its output length varies because it drops leading zeros.
TEST_F(SystemManagerTest, Md5Forms) {
    // MD5("") = d41d8cd98f00b204e9800998ecf8427e; MD5("a") = 0cc175b9c0f1b6a831c399e269772661
    EXPECT_EQ(SystemManager::Encrypt(std::string("a")), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(SystemManager::Encrypt(std::string()), "");
    EXPECT_EQ(SystemManager::Encrypt(nullptr), "");
    // Digest bytes without their leading zero: 0c -> "c", 0f -> "f", 0a -> "a".
    EXPECT_EQ(SystemManager::EncryptByMD5("a"), "cc175b9c0f1b6a831c399e269772661");
    // A zero byte still leaves one digit: 00 becomes "0", 04 becomes "4" and 09 becomes "9", so
    // this text has 29 characters instead of 32.
    EXPECT_EQ(SystemManager::EncryptByMD5(""), "d41d8cd98f0b24e980998ecf8427e");
    const Bytes pwd = SystemManager::EncryptPwd("a");
    EXPECT_EQ(std::string(pwd.begin(), pwd.end()), "cc175b9c0f1b6a831c399e269772661");
}

TEST_F(SystemManagerTest, TextHelpers) {
    // Units are written low byte first, so U+4E2D becomes 2D 4E. The optional length counts bytes:
    // 6 pads "AB" with zeros, while 3 cuts "ABC" in the middle of its second unit.
    EXPECT_EQ(SystemManager::StringToByteArray("A中"), (Bytes{0x41, 0, 0x2D, 0x4E}));
    EXPECT_EQ(SystemManager::StringToByteArray("AB", 6), (Bytes{0x41, 0, 0x42, 0, 0, 0}));
    EXPECT_EQ(SystemManager::StringToByteArray("ABC", 3), (Bytes{0x41, 0, 0x42}));
    // The leading space goes, and so does everything after B; the space between the letters stays.
    EXPECT_EQ(SystemManager::ByteArrayToString(Bytes{0x20, 0, 0x41, 0, 0x20, 0, 0x42, 0, 0, 0, 0x0A, 0}), "A B");
    EXPECT_EQ(SystemManager::Utf8FromUnits(SystemManager::Utf16Units("x😀y")), "x😀y");
    EXPECT_EQ(SystemManager::Utf16Units("\xff").front(), 0xFFFD);
    // Only the characters outside ASCII are counted, as characters and not as bytes: the two
    // Chinese ones here take six bytes in UTF-8.
    EXPECT_EQ(SystemManager::CalculateString("ab中文c"), 2);
    EXPECT_EQ(SystemManager::CalculateString("plain/ascii"), 0);
    EXPECT_FALSE(SystemManager::CheckIsMobilePlatform());
    // The result is partly escaped for use in addresses: + becomes %2b and = becomes %3d, but /
    // stays as it is.
    EXPECT_EQ(SystemManager::Base64Encode("a>?"), "YT4/");
    EXPECT_EQ(SystemManager::Base64Encode("ab"), "YWI%3d");
    EXPECT_EQ(SystemManager::Base64Encode("\xfb\xef"), "%2b%2b8%3d");
    EXPECT_EQ(SystemManager::AddStringColor("hi", "ff0000"), "[ff0000]hi[-]");
    // With true the high byte comes first, the reverse of the order StringToByteArray uses.
    EXPECT_EQ(SystemManager::Shorts2Bytes(Units{0x0102}, true), (Bytes{1, 2}));
    EXPECT_EQ(SystemManager::ReturnFrontValueInShort(0xABCD), 0xAB);
    // This one takes the low four bits of a byte, whereas the call above it takes the high eight
    // bits of a 16-bit value.
    EXPECT_EQ(SystemManager::ReturnBackValueInByte(0xAB), 0x0B);
    EXPECT_EQ(SystemManager::ByteArrayToString(nullptr), "");
}

// The clock is fixed so the result does not depend on when the test runs. The tolerance of two
// hours leaves room for a local offset, but the conversion to a date and back must be exact to the
// second.
TEST_F(SystemManagerTest, TimeStampsRoundTrip) {
    platform::Clock::setFixed(1700000000.75);
    const long long now = SystemManager::GetLocSystemTime();
    EXPECT_NEAR(static_cast<double>(now), 1700000000.0, 3600.0 * 2);
    const auto t = SystemManager::StampToDateTime(now);
    EXPECT_EQ(SystemManager::DateTimeToStamp(t), now);
}

TEST_F(SystemManagerTest, WebPidRoundTripsAndRefusesOtherTexts) {
    for (std::uint32_t id : {0u, 1u, 123456789u, 0xFFFFFFFFu}) {
        const std::string text = SystemManager::EncryptWebPID(id);
        // The text is hexadecimal, two characters a byte, covering the four bytes of the ID and
        // the sign. Its length is therefore the same for 0 and for 0xFFFFFFFF.
        EXPECT_EQ(text.size(), 2 * (4 + SystemManager::WEB_PID_SIGN().size()));
        // 7 is none of the tested IDs, so a call that returned true without setting the output
        // would be noticed.
        std::uint32_t back = 7;
        EXPECT_TRUE(SystemManager::DecryptWebPID(text, back));
        EXPECT_EQ(back, id);
        std::string bad = text;
        // The replacement always differs from the old last character and is still a hex digit, so
        // the refusal comes from the content and not from an unreadable character.
        bad[bad.size() - 1] = bad.back() == '0' ? '1' : '0';
        EXPECT_FALSE(SystemManager::DecryptWebPID(bad, back));
    }
    std::uint32_t out = 0;
    EXPECT_FALSE(SystemManager::DecryptWebPID("zz", out));
    EXPECT_NE(SystemManager::EncryptWebPID(1), SystemManager::EncryptWebPID(2));
}

TEST_F(SystemManagerTest, SettingsAreReadOnlyFromTheFileACallerNames) {
    // That variable names a settings file as well, so with it set the lookup below would not come
    // up empty.
    if (std::getenv("GYRO_ASSET_SETTINGS")) GTEST_SKIP() << "GYRO_ASSET_SETTINGS is set outside the test";
    // Files where settings were once looked for by default: never read.
    const std::string example = readFile(GYRO_ASSET_SETTINGS_FILE);
    writeFile(platform::Paths::dataDir() + "/asset_settings.json", example);
    writeFile(platform::AppFolders::applicationDataPath() + "/../asset_settings.json", example);
    // Settings are kept once loaded; without forget, current would return the earlier ones and
    // never search.
    Engine::AssetSettings::forget();
    EXPECT_EQ(Engine::AssetSettings::current(), nullptr);
    EXPECT_TRUE(logged(platform::log::Level::Error, "asset settings are not named"));
    std::remove((platform::Paths::dataDir() + "/asset_settings.json").c_str());
    std::remove((platform::AppFolders::applicationDataPath() + "/../asset_settings.json").c_str());

    platform::FrameworkSettings::set("assetSettings", GYRO_ASSET_SETTINGS_FILE);
    Engine::AssetSettings::forget();
    ASSERT_NE(Engine::AssetSettings::current(), nullptr);
    EXPECT_EQ(Engine::AssetSettings::current()->source, GYRO_ASSET_SETTINGS_FILE);
    // Both steps undo this test's changes: the framework setting is removed, then the usual file
    // is loaded for the tests that follow.
    platform::FrameworkSettings::set("assetSettings", std::nullopt);
    Engine::AssetSettings::use(GYRO_ASSET_SETTINGS_FILE);

    // The tool runs as its own process and sees nothing of the settings loaded here. Without the
    // option it has to stop and name it in its error output.
    const auto tool =
        testing_support::runProcess(GYRO_BUNDLE_EXE, {"--in", root(), "--out", root() + "/out", "--encrypt"}, "", 30);
    EXPECT_NE(tool.exitCode, 0);
    EXPECT_NE(tool.err.find("--settings FILE"), std::string::npos) << tool.err;
}

// Without settings nothing is encoded or decoded with a made-up key: marked bytes come back as
// they are, mark included, and the web ID text is empty.
TEST_F(SystemManagerTest, MissingSettingsRefuseToGuessAKey) {
    Engine::AssetSettings::use(root() + "/none.json");
    const Bytes marked{'V', 'O', 'X', 'R', 1, 2};
    EXPECT_EQ(SystemManager::DecryptBundleFile(marked), marked);
    EXPECT_EQ(SystemManager::EncryptWebPID(5), "");
    EXPECT_TRUE(logged(platform::log::Level::Error, "no asset settings"));
    // These are refused as a whole: JSON that breaks off, a key of 300 where a byte ends at 255,
    // and a map of only two entries.
    const char* broken[] = {"{", R"({"scrambleKey": 300})",
                            R"({"scrambleKey": 1, "webPidStart": 1, "webPidStep": 1, "encryptMap": [1,2]})"};
    for (const char* text : broken) EXPECT_FALSE(Engine::AssetSettings::fromJson(text, "t").has_value()) << text;
    Engine::AssetSettings::use(GYRO_ASSET_SETTINGS_FILE);
}

}  // namespace
}  // namespace asset_tests
