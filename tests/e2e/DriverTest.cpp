// The automation driver, through the real binary.

#include <gtest/gtest.h>

#include "support/Process.h"

using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

namespace {

// Plays one script in a process of its own and returns one parsed answer per answered line. The
// data folder is new for each call and the seed is fixed, so no test sees what another one saved.
// The exit code is checked with EXPECT because gtest's ASSERT macros need a void function.
std::vector<nlohmann::ordered_json> drive(const std::string& script, const std::vector<std::string>& extra = {}) {
    TempDir data;
    std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--seed", "7", "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto result = runProcess(GYRO_EXE, args, script);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return answerLines(result.out);
}

TEST(Driver, AnswersEachLineAndKeepsGoingAfterErrors) {
    const auto answers = drive(
        "{\"cmd\":\"advance\",\"frames\":3}\n"
        "not json\n"
        "{\"cmd\":\"no-such-command\"}\n"
        "{\"cmd\":\"get\",\"path\":\"Nowhere\",\"prop\":\"active\"}\n"
        "{\"cmd\":\"advance\",\"seconds\":0.5}\n"
        "{\"cmd\":\"scene\"}\n"
        "{\"cmd\":\"quit\"}\n"
        "{\"cmd\":\"scene\"}\n");
    // Eight lines go in and seven answers come out: quit is itself answered, the scene line after
    // it is not.
    ASSERT_EQ(answers.size(), 7u);  // nothing after quit
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["frame"], 3);
    // The line that is no JSON, the unknown command and the unknown object each get an error text
    // and leave the process running.
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(answers[i]["ok"], false) << answers[i].dump();
        EXPECT_TRUE(answers[i]["error"].is_string());
    }
    // The count goes on from the earlier 3 frames: 3 + 0.5 * 60 = 33, so the three refused lines
    // in between added none.
    EXPECT_EQ(answers[4]["frame"], 33);  // 0.5 s at 60 frames per second
    EXPECT_NEAR(answers[4]["time"].get<double>(), 33.0 / 60.0, 1e-4);
    EXPECT_EQ(answers[5]["scene"], "StartView");
    EXPECT_EQ(answers[5]["value"], "StartView");
    EXPECT_EQ(answers[6]["ok"], true);
}

TEST(Driver, TreeAndGetDescribeTheSceneObjects) {
    const auto answers = drive(
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"tree\"}\n"
        "{\"cmd\":\"get\",\"path\":\"StartView\",\"prop\":\"activeInHierarchy\"}\n"
        "{\"cmd\":\"get\",\"path\":\"StartView\",\"prop\":\"localScale\"}\n"
        "{\"cmd\":\"get\",\"path\":\"StartView\",\"prop\":\"bogus\"}\n");
    ASSERT_EQ(answers.size(), 5u);
    const auto& tree = answers[1]["value"];
    ASSERT_TRUE(tree.is_array());
    bool found = false;
    for (const auto& node : tree)
        if (node["path"] == "StartView") {
            found = true;
            EXPECT_EQ(node["active"], true);
            EXPECT_TRUE(node["components"].is_array());
        }
    // Without this flag a tree that lacks StartView would skip the checks in the loop and pass.
    EXPECT_TRUE(found) << tree.dump();
    EXPECT_EQ(answers[2]["value"], true);
    EXPECT_EQ(answers[3]["value"], nlohmann::ordered_json::parse("[1.0,1.0,1.0]"));
    EXPECT_EQ(answers[4]["ok"], false);
}

TEST(Driver, AdvanceRefusesWhatItCannotDoAndStaysWhereItWas) {
    // One day is 86400 s, or 86400 * 60 = 5184000 frames, so 86400.5 and 5184001 lie just past the
    // limit. 18446744073709551615 is 2^64 - 1, which would read as -1 if squeezed into a signed
    // 64-bit integer.
    const std::vector<std::string> bad = {
        R"({"cmd":"advance","seconds":1e300})",   R"({"cmd":"advance","seconds":1e17})",
        R"({"cmd":"advance","seconds":86400.5})", R"({"cmd":"advance","seconds":-1})",
        R"({"cmd":"advance","seconds":"1"})",     R"({"cmd":"advance","frames":100000000000000000})",
        R"({"cmd":"advance","frames":5184001})",  R"({"cmd":"advance","frames":18446744073709551615})",
        R"({"cmd":"advance","frames":-1})",
    };
    std::string script;
    for (const auto& line : bad) script += line + "\n";
    script += "{\"cmd\":\"advance\",\"frames\":1}\n";
    const auto answers = drive(script);
    ASSERT_EQ(answers.size(), bad.size() + 1);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << bad[i];
        // value() falls back to an empty text when there is no error, so a missing message fails
        // the search.
        EXPECT_NE(answers[i].value("error", "").find("one day of game time"), std::string::npos) << answers[i].dump();
    }
    // Frame 1 after a single good advance shows that no refused line moved the clock.
    EXPECT_EQ(answers.back()["frame"], 1);
}

TEST(Driver, LineLongerThanOneMebibyteIsRefusedAndTheNextOneAnswered) {
    const std::string cmd = R"({"cmd":"advance","frames":1})";
    std::string atCap = cmd;
    // Trailing spaces keep the JSON valid while filling the line to exactly 1048576 bytes; pastCap
    // is one byte longer.
    atCap.resize(1u << 20, ' ');
    const std::string pastCap = atCap + " ";
    const auto answers = drive(pastCap + "\n" + atCap + "\n" + cmd + "\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_NE(answers[0].value("error", "").find("longer than 1 MiB"), std::string::npos) << answers[0].dump();
    EXPECT_EQ(answers[1]["frame"], 1);
    // Two frames in all: the line at the cap was carried out, the one past it was not.
    EXPECT_EQ(answers[2]["frame"], 2);
}

TEST(Driver, EndOfInputQuits) {
    const auto answers = drive("{\"cmd\":\"advance\",\"frames\":2}\n");
    // The script has no quit, and drive still expects exit code 0; the end of input adds no answer
    // of its own.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["ok"], true);
}

}  // namespace
