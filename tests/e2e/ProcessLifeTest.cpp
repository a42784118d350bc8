// The game as a process: what its command line refuses, how it ends on a signal in every
// mode, and one game per data folder.

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing_support::ChildProcess;
using testing_support::readFile;
using testing_support::runProcess;
using testing_support::TempDir;

// Polls for a file the child makes early in its start (the data folder's lock file).
bool waitForFile(const fs::path& p, int timeoutSeconds = 60) {
    // The steady clock does not move when the system time is changed, so the wait can neither end
    // early nor run on because of that.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // The file is looked for before the clock is, so one that already exists gives true even with
    // a timeout of 0.
    while (!fs::exists(p)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(CommandLine, RefusesValuesItCannotHonour) {
    // The three folders stay apart so that each can be checked for its own trace: data for a save,
    // xdg for the default folder, and scripts as a folder passed where a script is expected.
    TempDir data, xdg, scripts;
    // A refused --data-dir "" must not fall back to the default folder.
    ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    const std::string shot = data.path() + "/shot.png";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold. The run
    // after the loop uses 2^64 - 1 and must be accepted, so the two pin the limit from both sides.
    // Each message is only a part of the expected error text.
    const std::vector<Case> cases = {
        {{"--data-dir", ""}, "must not be empty"},
        {{"--seed", "-1"}, "whole number"},
        {{"--seed", "18446744073709551616"}, "whole number"},
        {{"--seed", "12abc"}, "whole number"},
        {{"--script", scripts.path()}, "is a folder"},
        {{"--screenshot-at", "nan", "--screenshot", shot}, "number of seconds"},
        {{"--screenshot-at", "inf", "--screenshot", shot}, "number of seconds"},
        {{"--screenshot-at", "1e300", "--screenshot", shot}, "number of seconds"},
        {{"--screenshot-at", "-2", "--screenshot", shot}, "number of seconds"},
        {{"--frames", "10", "--screenshot-at", "1", "--screenshot", shot}, "past the end of the run"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless"};
        // Every case names its own data folder unless it is about that option.
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", data.path()});
        // One frame keeps the run short if a bad value is accepted after all. The "--frames" case
        // brings its own count. Both conditions look at args[0], so a case must start with the
        // option they test for.
        if (c.args[0] != "--frames") args.insert(args.end(), {"--frames", "1"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const auto result = runProcess(GYRO_EXE, args, "");
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // All cases share this folder, so a save left by one would fail those after it as well.
        // The absence of prefs.json shows that the refusal comes before a game has run and saved.
        EXPECT_FALSE(fs::exists(fs::path(data.path()) / "prefs.json"));
    }
    EXPECT_FALSE(fs::exists(fs::path(xdg.path()) / "gyrotube"));
    ::unsetenv("XDG_DATA_HOME");

    // This has to stay after the loop: it is a real run in the same folder, and its shutdown save
    // would break the check for a missing prefs.json.
    const auto largest =
        runProcess(GYRO_EXE, {"--headless", "--data-dir", data.path(), "--frames", "1", "--seed", "18446744073709551615"}, "");
    EXPECT_EQ(largest.exitCode, 0) << largest.err;
}

// Starts a child for every pair of mode and signal, waits until it is surely running, sends the
// signal, and then expects an ordinary exit with a save on disk.
TEST(StopSignals, EndEveryModeWithTheShutdownSave) {
    struct Mode {
        const char* name;
        std::vector<std::string> args;
        std::string input;  // commands written before the signal; the first answer is awaited
    };
    // The counts are far larger than a run can get through before the signal comes. If a child
    // finished by itself, exit status 0 and a save would say nothing about signals.
    const std::vector<Mode> modes = {
        {"headless", {"--headless", "--frames", "100000000"}, ""},
        {"autoplay", {"--autoplay", "--runs", "100000"}, ""},
        {"window", {"--frames", "100000000"}, ""},
        {"driver waiting for input", {"--headless", "--script", "-"}, "{\"cmd\":\"advance\",\"frames\":1}\n"},
        {"driver in a long advance",
         {"--headless", "--script", "-"},
         "{\"cmd\":\"advance\",\"frames\":1}\n{\"cmd\":\"advance\",\"seconds\":86400}\n"},
    };
    for (const auto& mode : modes) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(mode.name) + ", signal " + std::to_string(sig));
            // A new folder for each child matters: a lock file or save left by an earlier one
            // would satisfy the checks below at once.
            TempDir data;
            std::vector<std::string> args = {"--data-dir", data.path()};
            args.insert(args.end(), mode.args.begin(), mode.args.end());
            ChildProcess game(GYRO_EXE, args);
            ASSERT_TRUE(game.started());
            // A signal that comes before the game has set up its handling would end the process by
            // the default action. The driver modes prove they are up by an answer, the others by
            // their lock file.
            if (!mode.input.empty()) {
                ASSERT_TRUE(game.write(mode.input));
                // Only the first command is waited for. In the long advance the second one, a day
                // of game time, is then already in the pipe, so the signal meets the game at that
                // work or about to begin it.
                const auto answer = game.readLine();
                ASSERT_TRUE(answer.has_value()) << game.err();
            } else {
                ASSERT_TRUE(waitForFile(fs::path(data.path()) / "gyrotube.lock")) << game.err();
            }
            ASSERT_TRUE(game.signal(sig));
            // Status 0 means the game left by its normal way out rather than being killed by the
            // signal.
            EXPECT_EQ(game.wait(), 0) << game.err();
            EXPECT_NE(readFile(fs::path(data.path()) / "prefs.json").find("SaveData"), std::string::npos);
        }
    }
}

TEST(DataFolder, SecondGameOnTheSameFolderIsRefusedWhileTheFirstRuns) {
    TempDir data;
    // Reading its script from standard input keeps the first game alive between commands, until
    // closeInput() below ends that input.
    ChildProcess first(GYRO_EXE, {"--headless", "--data-dir", data.path(), "--script", "-"});
    ASSERT_TRUE(first.write("{\"cmd\":\"advance\",\"frames\":1}\n"));
    // The answer shows that the first game has finished its start and holds the folder. Without
    // this wait the second game could get there first, and the wrong one would be refused.
    ASSERT_TRUE(first.readLine().has_value()) << first.err();

    const auto second = runProcess(GYRO_EXE, {"--headless", "--data-dir", data.path(), "--frames", "1"}, "");
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("is in use by another running gyrotube"), std::string::npos) << second.err;

    // The first one goes on and saves as usual.
    ASSERT_TRUE(first.write("{\"cmd\":\"record\"}\n"));
    const auto record = first.readLine();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(Json::parse(*record)["ok"], true);
    // The end of the input is what ends the first game here, and its save is written on the way
    // out, so the file can be read only after wait().
    first.closeInput();
    EXPECT_EQ(first.wait(), 0) << first.err();
    EXPECT_NE(readFile(fs::path(data.path()) / "prefs.json").find("SaveData"), std::string::npos);

    // The same command that was refused above must now succeed, which shows that the folder is
    // released when its holder exits.
    const auto later = runProcess(GYRO_EXE, {"--headless", "--data-dir", data.path(), "--frames", "1"}, "");
    EXPECT_EQ(later.exitCode, 0) << later.err;
}

}  // namespace
