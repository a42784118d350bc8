// What the game writes to the console under --log-level: a start over an unreadable
// preference file gives info lines and a warning; each level keeps what is at or above it.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

using testing_support::runProcess;
using testing_support::TempDir;

TEST(Console, LogLevelKeepsTheLinesAtOrAboveIt) {
    struct Case {
        std::vector<std::string> args;
        bool info, warning;
    };
    const std::vector<Case> cases = {
        {{}, true, true},
        {{"--log-level", "info"}, true, true},
        {{"--log-level", "warning"}, false, true},
        {{"--log-level", "error"}, false, false},
        {{"--log-level", "off"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        TempDir data;
        std::ofstream(std::filesystem::path(data.path()) / "prefs.json") << "{ not json";
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", data.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = runProcess(GYRO_EXE, args, "");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err.find("[info]") != std::string::npos, c.info) << result.err;
        EXPECT_EQ(result.err.find("[warning] Preference file") != std::string::npos, c.warning) << result.err;
        // The unreadable file is kept aside at every level: the level changes what is shown only.
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(data.path()))
            if (e.path().filename().string().starts_with("prefs.json.unreadable")) ++kept;
        EXPECT_EQ(kept, 1);
    }
}

TEST(Console, AnUnknownLogLevelIsRefusedWithTheChoices) {
    TempDir data;
    const auto result =
        runProcess(GYRO_EXE, {"--headless", "--frames", "1", "--data-dir", data.path(), "--log-level", "loud"}, "");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("--log-level"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("warning"), std::string::npos) << "the message names the choices: " << result.err;
}

}  // namespace
