// The player record through the real binary: saved under --data-dir at shutdown, read back
// by the next start, and bad saves kept rather than destroyed.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {
namespace save {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::readFile;
using testing_support::runProcess;
using testing_support::TempDir;

// Each call is one whole life of the game: it starts, answers the script and saves as it shuts
// down. Two calls with the same folder therefore act as a restart. The status is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<Json> drive(const std::string& dataDir, const std::string& script) {
    auto result = runProcess(GYRO_EXE, {"--headless", "--no-guide", "--data-dir", dataDir, "--script", "-"}, script);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return answerLines(result.out);
}

// dump() without an indent writes no line breaks and escapes those inside strings, so a command
// always stays on one line, as the driver's input needs.
std::string line(const Json& j) { return j.dump() + "\n"; }

// ordered_json keeps the keys as they were written, so comparing this list checks their order as
// well as their names.
std::vector<std::string> keysOf(const Json& obj) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : obj.items()) keys.push_back(k);
    return keys;
}

// The order counts here, since the lists are compared element by element. A field that is added,
// removed or moved in the record has to be changed here too.
const std::vector<std::string> kRecordKeys = {"YaoState",      "SoundState",     "Gold",       "BestScore",  "BallTp",
                                              "RBallInd",      "RTunnelInd",     "Lv",         "LvExp",      "LvExpMax",
                                              "m_RandBallInd", "m_RandTunnlInd", "AchieveNum", "BallABuyTp", "BallBBuyTp",
                                              "BallCBuyTp",    "AchieveInfos",   "ChaPass",    "ThmPass"};

TEST(SaveE2E, PlainHeadlessRunWritesTheSaveUnderTheDataFolder) {
    TempDir data;
    auto result = runProcess(GYRO_EXE, {"--headless", "--data-dir", data.path(), "--frames", "3"}, "");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(fs::exists(fs::path(data.path()) / "prefs.json"));

    // A pref command without a value reads the key; with a value, as in the tests below, it sets
    // it.
    const auto answers = drive(data.path(), line({{"cmd", "pref"}, {"key", "SaveData"}}));
    ASSERT_EQ(answers.size(), 1u);
    // The stored value is a string that itself holds JSON, so it needs a second parse.
    const Json doc = Json::parse(answers[0]["value"].get<std::string>());
    EXPECT_EQ(keysOf(doc), std::vector<std::string>{"UserData"});
    EXPECT_EQ(keysOf(doc["UserData"]), kRecordKeys);
    EXPECT_EQ(doc["UserData"]["BallABuyTp"].size(), 53u);
}

TEST(SaveE2E, SeededSaveIsReadSavedAtShutdownAndReadBackByTheNextStart) {
    TempDir data;
    const std::string seed = R"({"UserData":{"SoundState":false,"Gold":123,"BestScore":45,"BallABuyTp":[1,1,1]}})";
    // The order of the commands is the test: the first read finds nothing in a new folder, the
    // write then seeds the save, and the record must show it without a restart.
    auto first = drive(data.path(), line({{"cmd", "pref"}, {"key", "SaveData"}}) +
                                        line({{"cmd", "pref"}, {"key", "SaveData"}, {"value", seed}}) +
                                        line({{"cmd", "record"}}) + line({{"cmd", "quit"}}));
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first[0]["value"].is_null());
    EXPECT_EQ(first[1]["ok"], true);
    // This is a reference into first, which is why the answers of the first start are kept until
    // the end of the test.
    const Json& live = first[2]["value"];
    EXPECT_EQ(keysOf(live), kRecordKeys);
    EXPECT_EQ(live["Gold"], 123);
    EXPECT_EQ(live["SoundState"], false);
    EXPECT_EQ(live["BallABuyTp"].size(), 53u);  // padded to the whole record
    // The last of the three seeded entries is still in its place, so the 50 others were added
    // behind them.
    EXPECT_EQ(live["BallABuyTp"][2], 1);

    auto second = drive(data.path(), line({{"cmd", "record"}}) + line({{"cmd", "pref"}, {"key", "SaveData"}}));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["value"], live);
    const std::string stored = second[1]["value"].get<std::string>();
    Json wrapped = Json::object();
    wrapped["UserData"] = live;
    // Comparing the text and not the parsed values also catches a change in spacing, key order or
    // number format.
    EXPECT_EQ(stored, wrapped.dump());  // compact, keys in order
}

TEST(SaveE2E, UnreadableSaveTextIsKeptAcrossTheShutdownSave) {
    TempDir data;
    // This is valid JSON, but Gold is text where a number belongs. The game cannot use it and goes
    // on with a record that has 0 coins.
    const std::string bad = R"({"UserData":{"Gold":"lots"}})";
    auto first = drive(data.path(), line({{"cmd", "pref"}, {"key", "SaveData"}, {"value", bad}}) + line({{"cmd", "record"}}));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]["value"]["Gold"], 0);

    // The first game saved its new record under SaveData as it shut down, so the old text can
    // survive only under another key. The next start must find it there unchanged.
    auto second = drive(data.path(), line({{"cmd", "pref"}, {"key", "SaveData.unreadable"}}) + line({{"cmd", "record"}}));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["value"], bad);
    EXPECT_EQ(second[1]["value"]["Gold"], 0);
}

TEST(SaveE2E, UnreadableStoreFileIsMovedAsideAndANewOneWritten) {
    TempDir data;
    const fs::path file = fs::path(data.path()) / "prefs.json";
    { std::ofstream(file, std::ios::binary) << "{\"strings\":{\"SaveData\":\"{\\\"UserDa"; }
    auto answers = drive(data.path(), line({{"cmd", "record"}}));
    ASSERT_EQ(answers.size(), 1u);
    // Level 1 is what a new record starts with, so the game came up in spite of the broken file.
    EXPECT_EQ(answers[0]["value"]["Lv"], 1);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) {
            ++aside;
            EXPECT_EQ(readFile(e.path()), "{\"strings\":{\"SaveData\":\"{\\\"UserDa");
        }
    // Exactly one copy is expected. The bytes compared above show that it was moved as it was,
    // without any repair.
    EXPECT_EQ(aside, 1);
    EXPECT_NE(readFile(file).find("SaveData"), std::string::npos);  // the shutdown save
}

TEST(SaveE2E, PrefCommandRejectsBadRequests) {
    TempDir data;
    // The three requests lack a key, have a number as key, and have a number as value. Three
    // answers and the exit status checked in drive() show that a refused request does not end the
    // game.
    auto answers = drive(data.path(), line({{"cmd", "pref"}}) + line({{"cmd", "pref"}, {"key", 5}}) +
                                          line({{"cmd", "pref"}, {"key", "k"}, {"value", 5}}));
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& a : answers) EXPECT_EQ(a["ok"], false) << a.dump();
}

}  // namespace save
}  // namespace
