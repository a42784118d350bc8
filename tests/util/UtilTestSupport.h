/*
 * The constructor redirects the process-wide data folder and key, and the destructor puts the
 * former folder back but clears the key, so a key set earlier is not restored.
 */
#pragma once
// A private data folder and a known AES key for one test.

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Paths.h"
#include "util/EncryptionAlgorithm.h"

namespace util_tests {

inline constexpr const char* kTestKey = "0123456789abcdef0123456789ABCDEF";

class DataDirTest : public ::testing::Test {
protected:
    DataDirTest() {
        // Must be read before setDataDir replaces it.
        m_previousDir = platform::Paths::dataDir();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("gyro_util_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
        // Clears what a crashed run with the same process id may have left.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        platform::Paths::setDataDir(m_dir.string());
        Util::EncryptionAlgorithm::SetKey(kTestKey);
    }
    ~DataDirTest() override {
        Util::EncryptionAlgorithm::SetKey(std::nullopt);
        platform::Paths::setDataDir(m_previousDir);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::filesystem::path m_dir;

private:
    std::string m_previousDir;
};

}  // namespace util_tests
