// The window's frame loop (an offscreen window here, which never waits for a display) is held
// to the frame rate asked for (--fps), else to the frame cap of the settings (60 unless set). Only lower bounds on time are checked: a busy machine makes frames slower, never faster.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

using testing_support::runProcess;
using testing_support::TempDir;

TEST(WindowLoop, FramesAreHeldToTheAskedRateOrTheSettingsCap) {
    struct Case {
        std::vector<std::string> args;
        const char* settings;  // the settings document, if any
        int frames;
        int heldTo;
    };
    for (const Case& c : {Case{{"--fps", "20"}, nullptr, 20, 20}, Case{{}, nullptr, 30, 60},
                          Case{{}, R"({"frameCap":120})", 60, 120}, Case{{"--fps", "20"}, R"({"frameCap":144})", 20, 20}}) {
        TempDir data;
        if (c.settings) std::ofstream(data.path() + "/settings.json") << c.settings;
        std::vector<std::string> args = {"--data-dir", data.path(), "--frames", std::to_string(c.frames)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const auto result = runProcess(GYRO_EXE, args, "", 120);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string held = "Frame rate held to " + std::to_string(c.heldTo) + " fps";
        if (result.err.find(held) == std::string::npos) {
            if (result.err.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no offscreen window here";
            FAIL() << "expected \"" << held << "\" in\n" << result.err;
        }
        const auto at = result.err.find("Ran ");
        int ran = 0;
        double seconds = 0.0;
        ASSERT_TRUE(at != std::string::npos &&
                    std::sscanf(result.err.c_str() + at, "Ran %d frames in %lf s of real time", &ran, &seconds) == 2)
            << result.err;
        EXPECT_EQ(ran, c.frames);
        // The last frame does not wait.
        const double atLeast = (c.frames - 1) / static_cast<double>(c.heldTo) - 0.01;
        EXPECT_GE(seconds, atLeast) << c.frames << " frames came faster than " << c.heldTo << " a second";
    }
}

}  // namespace
