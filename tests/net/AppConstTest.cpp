// Deployment settings: set in code, else the environment, else <data dir>/framework.json.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "net/AppConst.h"
#include "platform/core/Paths.h"
#include "support/TestWorld.h"

namespace {

using gyro::AppConst;
using platform::log::Level;

class Settings : public testing_support::TestWorld {
protected:
    Settings() {
        m_previous = platform::Paths::dataDir();
        m_dir = std::filesystem::temp_directory_path() / ("gyro_net_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        platform::Paths::setDataDir(m_dir.string());
        AppConst::ClearOverrides();
    }
    ~Settings() override {
        ::unsetenv("GYRO_WEB_HOST_MAIN_GAME");
        AppConst::ClearOverrides();
        platform::Paths::setDataDir(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    void writeFile(const std::string& text) { std::ofstream(m_dir / "framework.json") << text; }

    std::filesystem::path m_dir;
    std::string m_previous;
};

TEST_F(Settings, CodeBeatsEnvironmentBeatsFile) {
    if (std::getenv("GYRO_SOCKET_ADDRESS")) GTEST_SKIP() << "GYRO_SOCKET_ADDRESS is set outside the test";
    writeFile(R"({"socketAddress":"file.host","webHost.MainGame":"file.web","httpSignKey":7})");
    EXPECT_EQ(AppConst::SocketAddress(), "file.host");
    EXPECT_EQ(AppConst::Setting("webHost.MainGame"), "file.web");
    ::setenv("GYRO_WEB_HOST_MAIN_GAME", "env.web", 1);
    EXPECT_EQ(AppConst::Setting("webHost.MainGame"), "env.web");
    AppConst::Override("webHost.MainGame", "code.web");
    EXPECT_EQ(AppConst::Setting("webHost.MainGame"), "code.web");

    EXPECT_EQ(AppConst::Setting("httpSignKey"), "");  // not a text: ignored, and said so
    EXPECT_TRUE(logged(Level::Error, "\"httpSignKey\""));
    EXPECT_EQ(AppConst::SocketPort(), AppConst::kDefaultSocketPort);
}

TEST_F(Settings, BrokenOrMissingFileGivesEmptySettings) {
    if (std::getenv("GYRO_SOCKET_ADDRESS")) GTEST_SKIP() << "GYRO_SOCKET_ADDRESS is set outside the test";
    EXPECT_EQ(AppConst::SocketAddress(), "");
    writeFile("{ not json");
    EXPECT_EQ(AppConst::SocketAddress(), "");
    EXPECT_TRUE(logged(Level::Error, "is not a JSON object"));
}

}  // namespace
