// Deployment settings: set in code, else the environment, else <data dir>/framework.json.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include <gtest/gtest.h>
#include <unistd.h>

#include "levels/AppConst.h"
#include "net/AppConst.h"
#include "platform/core/Paths.h"
#include "support/TestWorld.h"

namespace {

using Net::AppConst;
using platform::log::Level;

// Gives each test an empty data directory of its own and puts the process-wide state back
// afterwards: the data directory, the code overrides and the one environment variable these tests
// set. Without that, a setting from one test would win over the file written by the next.
class Settings : public testing_support::TestWorld {
protected:
    Settings() {
        m_previous = platform::Paths::dataDir();
        // The process id keeps test processes running at the same time out of each other's
        // framework.json.
        m_dir = std::filesystem::temp_directory_path() / ("gyro_net_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        platform::Paths::setDataDir(m_dir.string());
        Net::AppConst::ClearOverrides();
    }
    ~Settings() override {
        ::unsetenv("GYRO_WEB_HOST_MAIN_GAME");
        Net::AppConst::ClearOverrides();
        platform::Paths::setDataDir(m_previous);
        std::error_code ec;
        // The overload with an error code reports failure without throwing, as an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(m_dir, ec);
    }
    void writeFile(const std::string& text) { std::ofstream(m_dir / "framework.json") << text; }

    std::filesystem::path m_dir;
    std::string m_previous;
};

TEST_F(Settings, CodeBeatsEnvironmentBeatsFile) {
    // A value in the environment beats the file, so the expectations on the file's socketAddress
    // could not hold.
    if (std::getenv("GYRO_SOCKET_ADDRESS")) GTEST_SKIP() << "GYRO_SOCKET_ADDRESS is set outside the test";
    writeFile(R"({"socketAddress":"file.host","webHost.MainGame":"file.web","httpSignKey":7})");
    EXPECT_EQ(Net::AppConst::SocketAddress(), "file.host");
    EXPECT_EQ(Net::AppConst::Setting("webHost.MainGame"), "file.web");
    ::setenv("GYRO_WEB_HOST_MAIN_GAME", "env.web", 1);
    // The file has already been read for this key, so the lookup must not keep answering with the
    // earlier value.
    EXPECT_EQ(Net::AppConst::Setting("webHost.MainGame"), "env.web");
    Net::AppConst::Override("webHost.MainGame", "code.web");
    EXPECT_EQ(Net::AppConst::Setting("webHost.MainGame"), "code.web");

    EXPECT_EQ(Net::AppConst::Setting("httpSignKey"), "");  // not a text: ignored, and said so
    EXPECT_TRUE(logged(Level::Error, "\"httpSignKey\""));
    // The file names no port, so the default applies.
    EXPECT_EQ(Net::AppConst::SocketPort(), Net::AppConst::kDefaultSocketPort);
}

TEST_F(Settings, BrokenOrMissingFileGivesEmptySettings) {
    if (std::getenv("GYRO_SOCKET_ADDRESS")) GTEST_SKIP() << "GYRO_SOCKET_ADDRESS is set outside the test";
    EXPECT_EQ(Net::AppConst::SocketAddress(), "");
    // Written after the first lookup: the error expected below shows that an earlier miss does not
    // stop the file from being read later.
    writeFile("{ not json");
    EXPECT_EQ(Net::AppConst::SocketAddress(), "");
    EXPECT_TRUE(logged(Level::Error, "is not a JSON object"));
}

// The level tables and the network settings are two classes of one program; both headers
// in one translation unit would not compile if they named the same type.
TEST_F(Settings, NetworkSettingsAndLevelTablesAreDistinctTypes) {
    static_assert(!std::is_same_v<Net::AppConst, gyro::AppConst>);
    EXPECT_EQ(gyro::AppConst::m_bgColors.size(), 21u);
    EXPECT_EQ(Net::AppConst::SocketPort(), Net::AppConst::kDefaultSocketPort);
}

TEST_F(Settings, QueueLimitsRefuseValuesThatAreNotPositiveWholeNumbers) {
    struct Case {
        const char* text;
        std::size_t expected;
        bool refused;
    };
    // Zero, a sign, trailing letters and a number too big for 64 bits all have to fall back to the
    // default.
    for (const Case c :
         {Case{"65536", 65536, false}, Case{"0", AppConst::kDefaultWriteQueueBytes, true},
          Case{"-5", AppConst::kDefaultWriteQueueBytes, true}, Case{"12kb", AppConst::kDefaultWriteQueueBytes, true},
          Case{"99999999999999999999", AppConst::kDefaultWriteQueueBytes, true}}) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so a refusal logged for one text cannot count for another.
        clearLog();
        AppConst::Override("socketWriteQueueBytes", c.text);
        EXPECT_EQ(AppConst::WriteQueueBytes(), c.expected);
        EXPECT_EQ(logged(Level::Error, "\"socketWriteQueueBytes\""), c.refused);
    }
    // The number is quoted because settings are read as texts; a bare 250 would be ignored like
    // httpSignKey above.
    writeFile(R"({"receiveQueueMessages":"250"})");
    EXPECT_EQ(AppConst::ReceiveQueueMessages(), 250u);
}

}  // namespace
