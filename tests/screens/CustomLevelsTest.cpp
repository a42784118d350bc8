// The custom levels catalog: only levels the autopilot passed can be started, the check's
// results are taken from the cache while the pack is unchanged, and the player's passed marks
// live in their own file beside the record, set aside when damaged.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "levels/CustomPack.h"
#include "platform/core/Paths.h"
#include "platform/prefs/Prefs.h"
#include "progress/SaveDataManager.h"
#include "run/GameManager.h"
#include "screens/CustomLevels.h"
#include "support/Process.h"
#include "support/RunState.h"
#include "support/TestWorld.h"

namespace gyro {
namespace {

namespace fs = std::filesystem;
using State = CustomLevels::State;

// Checks the catalog through the files it reads and writes. The fixture fills a temporary data
// folder with one good pack of two levels and one broken pack; a test adds a results or marks
// file, opens a catalog on the folder and looks at the levels' states. Both of those files are
// keyed by the checksum of the pack's text, which ties an entry to one exact version of the pack.
// Files have to be in place before open.
class CustomLevelsTest : public testing_support::TestWorld {
protected:
    CustomLevelsTest() {
        platform::Paths::setDataDir(data.path());
        platform::Prefs::open(data.path());
        testing_support::freshRunState();
        fs::create_directories(data.path() + "/packs/spin");
        fs::create_directories(data.path() + "/packs/broken");
        writePack(kPack);
        std::ofstream(data.path() + "/packs/broken/pack.json")
            << R"({"name": "B", "author": "A", "levels": [{"name": "x", "script": "20h"}]})";
    }
    ~CustomLevelsTest() override {
        // The managers go first, then the preferences; the temporary folder is a member and
        // outlives both.
        GameManager::Depose();
        SaveDataManager::Depose();
        platform::Prefs::close();
    }
    // Opening the stream truncates the file, so a second call replaces the pack written by the
    // constructor.
    void writePack(const std::string& text) { std::ofstream(data.path() + "/packs/spin/pack.json") << text; }
    void writeFile(const char* name, const std::string& text) { std::ofstream(data.path() + "/" + name) << text; }
    // Gives an empty string when the file cannot be opened.
    std::string readFile(const std::string& name) {
        std::ifstream in(data.path() + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static constexpr const char* kPack =
        R"({"name": "Spin", "author": "A", "levels": [{"name": "Easy", "script": "20-21a"}, {"name": "Hard", "script": "60g"}]})";
    testing_support::TempDir data;
};

TEST_F(CustomLevelsTest, OnlyLevelsTheAutopilotPassedCanBeStarted) {
    const std::string sum = CustomPackReader::checksum(kPack);
    // One entry per level in pack order: a number is the time in seconds of a passed check, null a
    // level that failed it.
    writeFile(CustomLevels::kCheckedFile, "{\"" + sum + "\": [12.5, null]}");
    CustomLevels catalog;
    catalog.open(data.path(), "");
    ASSERT_EQ(catalog.packs().size(), 1u) << "the broken pack is left out";
    EXPECT_TRUE(logged(platform::log::Level::Warn, "Pack 'broken' refused: level 1 'x': piece 1 \"20h\""));
    const auto levels = catalog.levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].state, State::Passable);
    EXPECT_DOUBLE_EQ(levels[0].seconds, 12.5);
    EXPECT_EQ(levels[1].state, State::Unpassable);
    EXPECT_EQ(catalog.progress(), std::make_pair(std::size_t{0}, std::size_t{0})) << "nothing to check: the cache is current";

    GameManager& gm = GameManager::Instance();
    // Level 1 has the null result. A refused start must also leave m_custom unset, or the game
    // would go on with a level nobody started.
    EXPECT_FALSE(catalog.play(0, 1));
    EXPECT_FALSE(gm.m_custom);
    // The pack has two levels, so index 7 is out of range and is refused like an unpassable one.
    EXPECT_FALSE(catalog.play(0, 7));
    ASSERT_TRUE(catalog.play(0, 0));
    ASSERT_TRUE(gm.m_custom);
    EXPECT_EQ(gm.m_gameTp, GameManager::kCustomRunType);
    EXPECT_EQ(gm.m_custom->levelName, "Easy");
    // "20-21a" gives one entry per piece, with the letter a as 1 in the last field and 0 where
    // there is none; an entry of -1 closes the list.
    EXPECT_EQ(gm.m_missionDatas, (std::vector<MissionData>{{20, 0, 0}, {21, 0, 1}, MissionData(-1)}));
}

TEST_F(CustomLevelsTest, AChangedPackWaitsForItsCheck) {
    // Both results are passes, but they are stored under the checksum of the old text. Turning 21a
    // into 21b changes the key, so even the untouched level "Hard" has to wait.
    writeFile(CustomLevels::kCheckedFile, "{\"" + CustomPackReader::checksum(kPack) + "\": [12.5, 3.0]}");
    writePack(
        R"({"name": "Spin", "author": "A", "levels": [{"name": "Easy", "script": "20-21b"}, {"name": "Hard", "script": "60g"}]})");
    CustomLevels catalog;
    catalog.open(data.path(), "");
    const auto levels = catalog.levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].state, State::Waiting);
    EXPECT_EQ(levels[1].state, State::Waiting);
    EXPECT_EQ(catalog.progress(), std::make_pair(std::size_t{0}, std::size_t{2}));
    EXPECT_FALSE(catalog.play(0, 0));
}

TEST_F(CustomLevelsTest, PassedMarksAreKeptBesideTheRecord) {
    const std::string sum = CustomPackReader::checksum(kPack);
    {
        CustomLevels catalog;
        catalog.open(data.path(), "");
        // No check results exist in this test, so a mark can be set while the level still waits.
        // The second argument is the level's index from 0.
        EXPECT_TRUE(catalog.markPassed(sum, 1));
        EXPECT_FALSE(catalog.markPassed(sum, 1)) << "only the first pass counts";
    }
    EXPECT_EQ(readFile(CustomLevels::kPassedFile), "{\"" + sum + "\":[1]}");
    {
        // A new catalog has nothing in memory, so the mark it shows must come from the file.
        CustomLevels catalog;
        catalog.open(data.path(), "");
        EXPECT_FALSE(catalog.levels()[0].passed);
        EXPECT_TRUE(catalog.levels()[1].passed);
    }
    // A damaged file is set aside, not overwritten.
    writeFile(CustomLevels::kPassedFile, "{\"" + sum + "\": [1");
    CustomLevels catalog;
    catalog.open(data.path(), "");
    // The cut-off text still contains the 1, yet no mark is taken from a file that does not parse.
    EXPECT_FALSE(catalog.levels()[1].passed);
    EXPECT_TRUE(fs::exists(data.path() + "/" + CustomLevels::kPassedFile + ".bad"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "is damaged"));
}

}  // namespace
}  // namespace gyro
