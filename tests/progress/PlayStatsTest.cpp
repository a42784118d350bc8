// The statistics document beside the record: what is counted survives a new process, and a
// damaged document is logged, kept aside and restarted from zero without touching the record.

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "platform/core/Paths.h"
#include "platform/prefs/Prefs.h"
#include "progress/LocalDataDefine.h"
#include "progress/PlayStats.h"

namespace {

using gyro::PlayStats;
using gyro::PlayStatsData;
using platform::log::Level;

class PlayStatsTest : public testing_support::ProgressFixture {
protected:
    // The folder has to be set before the next Instance() call, which reads the document from it.
    // Depose drops any statistics object that an earlier test left loaded.
    PlayStatsTest() {
        platform::Paths::setDataDir(dataDir());
        PlayStats::Depose();
    }
    // Runs before the base class gives up its temporary folder, so the statistics object is
    // dropped while its folder is still held.
    ~PlayStatsTest() override { PlayStats::Depose(); }

    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before anything reads it.
    void writeDocument(const std::string& text) { std::ofstream(PlayStats::filePath(), std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string, so a missing file shows up as a mismatch
    // in the comparison.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // What a new process reads from the folder.
    static PlayStatsData reread() {
        // Without dropping the object first, Instance() would return the counts in memory and
        // prove nothing about the file.
        PlayStats::Depose();
        return PlayStats::Instance().data();
    }
};

TEST_F(PlayStatsTest, CountsAreWrittenOnSaveAndReadBackByTheNextProcess) {
    PlayStats& s = PlayStats::Instance();
    EXPECT_EQ(s.data(), PlayStatsData{}) << "no document yet: all zero";
    s.addRun();
    s.addRun();
    // The sign picks the total: 120 goes to the coins earned, -500 adds 500 to the coins spent,
    // and 0 changes neither.
    s.addCoins(120);
    s.addCoins(-500);
    s.addCoins(0);
    s.addAdvert();
    s.addSpin();
    s.addPlayTime(1.5);
    s.addPlayTime(-3.0);  // a clock that ran back adds nothing
    EXPECT_FALSE(std::filesystem::exists(PlayStats::filePath())) << "written with the record's saves, not at every count";
    ASSERT_TRUE(s.save());
    const PlayStatsData expected{2, 120, 500, 1, 1, 1.5};
    EXPECT_EQ(reread(), expected);
}

TEST_F(PlayStatsTest, ANewDataFolderIsReadAfreshAfterTheOldOneIsWritten) {
    PlayStats::Instance().addRun();
    const std::string first = dataDir();
    testing_support::TempDir other;
    platform::Paths::setDataDir(other.path());
    // No save or Depose comes between the change of folder and this call. The call itself has to
    // notice the new folder, write the pending run to the old one and start from zero.
    EXPECT_EQ(PlayStats::Instance().data().runsPlayed, 0);
    PlayStats::Instance().addSpin();
    ASSERT_TRUE(PlayStats::Instance().save());
    EXPECT_NE(readFile(first + "/" + PlayStats::kFileName).find("\"runsPlayed\":1"), std::string::npos);
    EXPECT_EQ(reread().wheelSpins, 1);
}

TEST_F(PlayStatsTest, ADamagedDocumentIsKeptAsideAndCountingStartsFromZero) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The first two texts fail as documents. The others are valid JSON objects with one
    // unacceptable value, and the warning has to name that field.
    const Case cases[] = {
        {"not JSON", "{\"runsPlayed\":3", "not valid JSON"},
        {"not an object", "[1,2,3]", "not a JSON object"},
        {"a negative count", R"({"runsPlayed":-4})", "runsPlayed"},
        {"a count of the wrong type", R"({"coinsEarned":"lots"})", "coinsEarned"},
        {"a negative time", R"({"secondsPlayed":-1.0})", "secondsPlayed"},
    };
    const std::string record = R"({"UserData":{"Gold":77}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Prefs::SetString(gyro::LocalDataDefine::LOCAL_KEY_USER_SAVEDATA, record);
        // With the previous case's copy still in place, this case's text would be put aside under
        // a numbered name instead.
        std::filesystem::remove(PlayStats::filePath() + ".damaged");
        writeDocument(c.text);
        // The case before left a loaded object behind; dropping it makes the next Instance() read
        // the damaged text.
        PlayStats::Depose();
        clearLog();
        EXPECT_EQ(PlayStats::Instance().data(), PlayStatsData{});
        EXPECT_TRUE(logged(Level::Warn, "is damaged")) << (logLines().empty() ? "" : logLines().back().text);
        EXPECT_TRUE(logged(Level::Warn, c.reason));
        EXPECT_EQ(readFile(PlayStats::filePath() + ".damaged"), c.text) << "the damaged text is kept";
        // Counting goes on after the damage, and the save leaves a readable document that holds
        // only the new run.
        PlayStats::Instance().addRun();
        ASSERT_TRUE(PlayStats::Instance().save());
        EXPECT_EQ(reread().runsPlayed, 1);
        EXPECT_EQ(platform::Prefs::GetString(gyro::LocalDataDefine::LOCAL_KEY_USER_SAVEDATA), record) << "the record untouched";
    }
}

TEST_F(PlayStatsTest, ASecondDamagedDocumentKeepsTheFirstOneKeptAside) {
    const std::string first = R"({"runsPlayed":500,"coinsEarned":"lots"})", second = "{garbage";
    writeDocument(first);
    EXPECT_EQ(reread(), PlayStatsData{});
    writeDocument(second);
    clearLog();
    EXPECT_EQ(reread(), PlayStatsData{});
    const std::string kept = PlayStats::filePath() + ".damaged";
    // The first text still holds a readable run count of 500, so a later damaged document gets the
    // suffix "-2" rather than taking its place.
    EXPECT_EQ(readFile(kept), first) << "the first figures are not replaced";
    EXPECT_EQ(readFile(kept + "-2"), second);
    EXPECT_TRUE(logged(Level::Warn, kept + "-2")) << "the log names where it went";
}

TEST_F(PlayStatsTest, CountsStopAtTheirLimitInsteadOfWrapping) {
    // Both totals start 7 below the 64-bit maximum of 9223372036854775807, so 100 more in either
    // direction would overflow.
    writeDocument(R"({"coinsEarned":9223372036854775800,"coinsSpent":9223372036854775800})");
    PlayStats& s = PlayStats::Instance();
    s.addCoins(100);
    s.addCoins(-100);
    EXPECT_EQ(s.data().coinsEarned, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.data().coinsSpent, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
