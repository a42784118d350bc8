/*
 * Checks the MD5 digest and the AES text cipher of EncryptionAlgorithm against fixed values, by
 * round trips, and with bad cipher texts and unusable keys. The cipher tests run on a fixture with
 * a data directory of its own, where a settings file can be placed. The key is state shared by all
 * calls: SetKey(std::nullopt) drops it, and the next call looks it up again. The environment
 * variable GYRO_AES_KEY comes before the settings file, so tests of the file are skipped when it
 * is set.
 */
#include "util/EncryptionAlgorithm.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UtilTestSupport.h"
#include "platform/log/Log.h"
#include "util/GZipUtil.h"

namespace {

using Util::CipherError;
using Util::EncryptionAlgorithm;

using Cipher = util_tests::DataDirTest;

TEST(UserMd5, IsUpperCaseHexOfTheUtf8Bytes) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const std::vector<Case> cases = {{"", "D41D8CD98F00B204E9800998ECF8427E"},
                                     {"abc", "900150983CD24FB0D6963F7D28E17F72"},
                                     {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"}};
    for (const auto& c : cases) EXPECT_EQ(EncryptionAlgorithm::UserMd5(c.text), c.digest) << c.text;
}

// Cipher texts made with `openssl enc -aes-256-ecb -base64` and the same key.
TEST_F(Cipher, MatchesAReferenceImplementation) {
    // ECB uses no random start value, so the same key and text give the same cipher text each time
    // and a fixed string can be compared.
    EXPECT_EQ(EncryptionAlgorithm::myEncrypt("Gyrotube"), "FYtJUQHXn0Fp/9GqZBiJZg==");
    EXPECT_EQ(EncryptionAlgorithm::myDecrypt("vyamhPdDeCMMVXmp8knhFA=="), "多语言 text");
}

TEST_F(Cipher, BlockCountFollowsTheUtf8Length) {
    struct Case {
        std::string text;
        std::size_t base64Chars;
    };
    // Padding adds at least one byte. 15 bytes fill one block of 16, which is 24 Base64
    // characters; 16 bytes need two blocks and 44. The Chinese characters take 3 bytes each: three
    // make 9 bytes and one block, six make 18 and two.
    const std::vector<Case> cases = {
        {"", 24}, {std::string(15, 'a'), 24}, {std::string(16, 'a'), 44}, {"五个字", 24}, {"一二三四五六", 44}};
    for (const auto& c : cases) {
        const std::string sealed = EncryptionAlgorithm::myEncrypt(c.text);
        EXPECT_EQ(sealed.size(), c.base64Chars) << c.text;
        EXPECT_EQ(EncryptionAlgorithm::myDecrypt(sealed), c.text);
    }
}

TEST_F(Cipher, BadCipherTextsThrow) {
    // Sixteen bytes fill the first block completely, so the second block holds nothing but padding
    // and can be cut off for the case below.
    const std::string twoBlocks = EncryptionAlgorithm::myEncrypt(std::string(16, 'A'));
    const auto raw = Util::GZipUtil::FromBase64(twoBlocks);
    // The first block alone decrypts to sixteen 'A's: 0x41 is no valid padding.
    const std::string firstBlockOnly = Util::GZipUtil::ToBase64(raw.data(), 16);
    // 15 bytes are valid Base64 but no whole block, so this fails at a different step than the
    // text that is not Base64 at all.
    const std::string partialBlock = Util::GZipUtil::ToBase64(raw.data(), 15);
    for (const std::string& text : {std::string("***"), std::string(""), partialBlock, firstBlockOnly})
        EXPECT_THROW(EncryptionAlgorithm::myDecrypt(text), CipherError) << text;
}

TEST_F(Cipher, KeyComesFromTheSettingsFile) {
    EncryptionAlgorithm::SetKey(std::nullopt);
    if (std::getenv("GYRO_AES_KEY")) GTEST_SKIP() << "GYRO_AES_KEY overrides the settings file";
    { std::ofstream(m_dir / "framework.json") << R"({"aesKey":"0123456789abcdef0123456789ABCDEF"})"; }
    // The stream above is a temporary and closes at the end of its statement, so the file is
    // complete when this call looks for the key.
    EXPECT_EQ(EncryptionAlgorithm::myEncrypt("Gyrotube"), "FYtJUQHXn0Fp/9GqZBiJZg==");
}

TEST_F(Cipher, WithoutAUsableKeyBothDirectionsFailClearly) {
    if (std::getenv("GYRO_AES_KEY")) GTEST_SKIP() << "GYRO_AES_KEY is set";
    struct Case {
        const char* settings;  // null: no settings file
        const char* reason;
    };
    const std::vector<Case> cases = {
        {nullptr, "AES key is not set"}, {"{not json", "AES key is not set"}, {R"({"aesKey":"short"})", "must be 32 bytes"}};
    for (const auto& c : cases) {
        // Clears the file of the case before; removing a file that is not there is no error, which
        // matters in the first pass.
        std::filesystem::remove(m_dir / "framework.json");
        if (c.settings) std::ofstream(m_dir / "framework.json") << c.settings;
        // Without this a key found earlier could still be in use and the new settings would go
        // unread.
        EncryptionAlgorithm::SetKey(std::nullopt);
        // Marks the end of the log so far, so that an error line from an earlier case cannot
        // satisfy the check below.
        const auto cursor = platform::log::lineCount();
        // Pass 0 encrypts and pass 1 decrypts. The cipher text is well formed, so the key is the
        // only reason left to fail.
        for (int direction = 0; direction < 2; ++direction) {
            try {
                if (direction == 0)
                    EncryptionAlgorithm::myEncrypt("x");
                else
                    EncryptionAlgorithm::myDecrypt("FYtJUQHXn0Fp/9GqZBiJZg==");
                ADD_FAILURE() << "no failure for " << (c.settings ? c.settings : "(no file)");
            } catch (const CipherError& e) {
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            }
        }
        // One matching error line is enough for both directions together; the reason in the
        // exception is checked for each direction.
        bool logged = false;
        for (const auto& l : platform::log::linesSince(cursor))
            logged = logged || (l.level == platform::log::Level::Error && l.text.find(c.reason) != std::string::npos);
        EXPECT_TRUE(logged) << c.reason;
    }
}

}  // namespace
