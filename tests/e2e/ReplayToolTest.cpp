// The replay tools of the real binary: --record keeps the runs of an autopilot session,
// --replay plays them again and prints the recorded points, and a spoilt file is refused
// with a message that says what is wrong.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Process.h"

using testing_support::runProcess;
using testing_support::TempDir;

namespace {

// Returns the bytes exactly as stored. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<char>& bytes) {
    // Opening for output empties an existing file, so the cases below can reuse one path, even for
    // shorter contents. The temporary stream closes at the end of the statement, before the game
    // reads the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Records two autopilot runs, replays them and compares both printouts, then spoils copies of that
// same good file. The recording has to succeed first, as everything later is built on it.
TEST(ReplayTool, RecordedRunsReplayAsRecordedAndSpoiltFilesAreRefused) {
    TempDir dir;
    const std::string file = dir.path() + "/session.gtreplay";
    auto recorded =
        runProcess(GYRO_EXE, {"--data-dir", dir.path(), "--seed", "11", "--autoplay", "--runs", "2", "--record", file}, "", 300);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::vector<std::string> played;
    std::istringstream lines(recorded.out);
    for (std::string line; std::getline(lines, line);) {
        int run = 0, points = 0, coins = 0;
        // Only lines that fill all three numbers count as runs, other output is skipped. A line
        // "run 1: 250 points, 12 coins" is kept as "250 points, 12 coins", the part that the
        // replay prints in the same form.
        if (std::sscanf(line.c_str(), "run %d: %d points, %d coins", &run, &points, &coins) == 3)
            played.push_back(std::to_string(points) + " points, " + std::to_string(coins) + " coins");
    }
    ASSERT_EQ(played.size(), 2u) << recorded.out;

    auto replayed = runProcess(GYRO_EXE, {"--data-dir", dir.path(), "--replay", file}, "", 300);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Runs are numbered from 1, so played[0] is looked for as "run 1 (endless): ...". The text
        // ends before the frame number, which the recording session's lines give no value to
        // compare with.
        const std::string want = "run " + std::to_string(i + 1) + " (endless): " + played[i] + ", last frame ";
        EXPECT_NE(replayed.out.find(want), std::string::npos) << want << "\n" << replayed.out;
    }
    EXPECT_NE(replayed.out.find("as recorded"), std::string::npos) << replayed.out;

    const std::vector<char> good = readAll(file);
    struct Case {
        const char* name;
        std::vector<char> bytes;
        const char* message;
    };
    // Half of a valid file still begins like a replay, so it must be refused for its length and
    // not for its beginning.
    std::vector<char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<char> altered = good;
    // XOR with a mask that is not zero changes the byte whatever it was, and the length stays the
    // same. Only a check of the contents can notice this.
    altered[good.size() - 10] ^= 0x11;
    const Case cases[] = {
        {"truncated", cut, "truncated"}, {"altered", altered, "altered"}, {"not a replay", {'h', 'i'}, "not a replay"}};
    for (const Case& c : cases) {
        const std::string spoilt = dir.path() + "/spoilt.gtreplay";
        writeAll(spoilt, c.bytes);
        auto refused = runProcess(GYRO_EXE, {"--data-dir", dir.path(), "--replay", spoilt}, "", 60);
        EXPECT_EQ(refused.exitCode, 2) << c.name;
        EXPECT_NE(refused.err.find("replay '" + spoilt + "' refused: "), std::string::npos) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << c.name << ": " << refused.err;
        // The refusal must come before anything is played: a single printed result would contain
        // "points".
        EXPECT_EQ(refused.out.find("points"), std::string::npos) << c.name;
    }
}

}  // namespace
