/*
 * These tests drive a file writer that works on its own thread, inside the private folder and with
 * the key that the base fixture sets up. A test queues texts with WriteFileByLine, calls
 * WaitForWrites, and only then looks at the disk, because an earlier look would race the writer.
 * The stored form is one enciphered line, so contents are checked by cutting the final newline and
 * decrypting the rest.
 */
#include "util/FileOperate.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "UtilTestSupport.h"
#include "util/EncryptionAlgorithm.h"

namespace {

using Util::EncryptionAlgorithm;
using Util::FileOperate;

class FileOperateTest : public util_tests::DataDirTest {
protected:
    // A file that cannot be opened comes back as an empty string, not as an error. Check for empty
    // before using content.size() - 1, which would wrap around.
    std::string read(const std::string& name) {
        std::ifstream in(m_dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(FileOperateTest, WritesOneEncipheredLineReplacingTheOldFile) {
    { std::ofstream(m_dir / "save.txt") << "old content that is longer than the new one\n"; }
    FileOperate::WriteFileByLine(m_dir.string(), "save.txt", "玩家 record");
    FileOperate::WaitForWrites();
    const std::string content = read("save.txt");
    ASSERT_FALSE(content.empty());
    ASSERT_EQ(content.back(), '\n');
    EXPECT_EQ(content.find('\n'), content.size() - 1);
    EXPECT_EQ(EncryptionAlgorithm::myDecrypt(content.substr(0, content.size() - 1)), "玩家 record");
    // The folder was empty before the test, so any second entry, such as a helper file used while
    // replacing the old one, is a failure.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename(), "save.txt") << "left behind: " << entry.path();
}

TEST_F(FileOperateTest, WritesToOneFileLandInTheOrderTheyWereMade) {
    // Long texts first, so that an earlier write that ran late would be the one left.
    for (int i = 0; i < 30; ++i) {
        // The text shrinks by 20000 characters a round: round 0 has 600000 and round 29 has 20000,
        // which is the length expected below.
        FileOperate::WriteFileByLine(m_dir.string(), "save.txt",
                                     std::to_string(i) + std::string(static_cast<std::size_t>(30 - i) * 20000, 'x'));
        FileOperate::WriteFileByLine(m_dir.string(), "other.txt", "other " + std::to_string(i));
    }
    FileOperate::WaitForWrites();
    const std::string content = read("save.txt");
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(EncryptionAlgorithm::myDecrypt(content.substr(0, content.size() - 1)), "29" + std::string(20000, 'x'));
    const std::string other = read("other.txt");
    EXPECT_EQ(EncryptionAlgorithm::myDecrypt(other.substr(0, other.size() - 1)), "other 29");
}

TEST_F(FileOperateTest, AFailedWriteKeepsTheEarlierFile) {
    // The expectation rests on there being no key at all, so a key in the environment rules the
    // test out.
    if (std::getenv("GYRO_AES_KEY")) GTEST_SKIP() << "GYRO_AES_KEY is set";
    { std::ofstream(m_dir / "save.txt") << "earlier\n"; }
    EncryptionAlgorithm::SetKey(std::nullopt);  // no key: enciphering fails on the writer thread
    FileOperate::WriteFileByLine(m_dir.string(), "save.txt", "new");
    FileOperate::WriteFileByLine((m_dir / "missing" / "folder").string(), "save.txt", "new");
    FileOperate::WaitForWrites();
    EXPECT_EQ(read("save.txt"), "earlier\n");
}

TEST_F(FileOperateTest, NamesThatLeaveTheFolderAreRefused) {
    // The writes aim at a nested folder so that "../escape.txt", if it were accepted, would land
    // in m_dir, where the test can see it and the fixture removes it.
    std::filesystem::create_directories(m_dir / "inner");
    for (const char* name : {"../escape.txt", "a/b.txt", "..", ""})
        FileOperate::WriteFileByLine((m_dir / "inner").string(), name, "x");
    FileOperate::WaitForWrites();
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escape.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir / "inner"));
}

TEST_F(FileOperateTest, ConcurrentWritesLeaveOneWholeFile) {
    for (int i = 0; i < 8; ++i) FileOperate::WriteFileByLine(m_dir.string(), "race.txt", "writer " + std::to_string(i));
    FileOperate::WaitForWrites();
    const std::string content = read("race.txt");
    ASSERT_FALSE(content.empty());
    const std::string text = EncryptionAlgorithm::myDecrypt(content.substr(0, content.size() - 1));
    // With position 0, rfind is a prefix test. The number after it is left open, so the text of
    // any of the eight writes passes.
    EXPECT_EQ(text.rfind("writer ", 0), 0u) << text;
}

}  // namespace
