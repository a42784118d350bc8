// CSV tables, JSON record lists and the records' debug texts.
#include <gtest/gtest.h>

#include "assets/AssetFixture.h"
#include "assets/ConfigDataManager.h"
#include "assets/ReadCsvTools.h"
#include "assets/StrDefine.h"
#include "assets/config/AdventurerNameDefine.h"
#include "assets/config/BanishLossDefine.h"
#include "assets/config/BlockRGBDefine.h"
#include "assets/config/CraftDataDefine.h"
#include "assets/config/DialoguesDataDefine.h"
#include "assets/config/DrawCardDefine.h"
#include "assets/config/GuideDataDefine.h"
#include "assets/config/LanguageDataDefine.h"
#include "assets/config/LanguageTextDataDefine.h"
#include "assets/config/MapExpandDataDefine.h"
#include "assets/config/MaterialsDataDefine.h"
#include "assets/config/NpcLevelDefine.h"
#include "assets/config/NpcOutfitDefine.h"
#include "assets/config/PlayerLevelDefine.h"
#include "assets/config/QuestAreaDefine.h"
#include "assets/config/QuestDataDefine.h"
#include "assets/config/QuestNameDefine.h"
#include "assets/config/ShopDataDefine.h"
#include "assets/config/SkillDataDefine.h"
#include "assets/config/SkillGeneratorDefine.h"
#include "assets/config/SpeedUpDefine.h"
#include "assets/config/StatsDataDefine.h"
#include "platform/resources/Resources.h"

namespace asset_tests {
namespace {

using Engine::ReadCsvTools;

// The constructor's numbers are the line holding the column names, the line where data starts, and
// whether the first argument is the text itself (1) or a resource path (0). Lines count from 1
// after blank ones are dropped. Here that leaves four lines: names, comment, and two of data. With
// 1 and 3 the comment line belongs to neither part, so two rows remain.
TEST(ReadCsvTools, RowsCellsAndLookups) {
    const std::string text = "\r\nName,Type,Note\r\n\r\ncomment,row,here\n\"a,b\",,x\r\nlast,7\n\n";
    ReadCsvTools t(text, 1, 3, 1);
    EXPECT_EQ(t.m_strArray.size(), 4u);
    EXPECT_EQ(t.GetColumnCount(), 3);
    EXPECT_EQ(t.GetRowsCount(), 2);
    struct Case {
        int row;
        int col;
        std::string expected;
    };
    // Splitting on each comma turns the first data line into four cells: "a, b", an empty one and
    // x. Only three columns have names, so x at column 3 can't be reached and reads as empty text.
    // An empty cell reads "0", while a cell that does not exist, by row or by column, reads "".
    const Case cases[] = {
        {0, 0, "\"a"},  {0, 1, "b\""}, {0, 2, "0"},  // the quoted comma splits; the empty cell reads "0"
        {1, 0, "last"}, {1, 1, "7"},   {1, 2, ""},   // a short row has no third cell
        {0, 3, ""},     {2, 0, ""},    {-3, 0, ""}, {0, -1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(t.GetDataByRowAndCol(c.row, c.col), c.expected) << c.row << "," << c.col;
    // Lookup by name finds the column in the names line and then follows the same cell rules: Note
    // is column 2, which is empty in row 0 and so gives "0". An unknown name gives "", so a caller
    // can tell it from an empty cell.
    EXPECT_EQ(t.GetDataByRowAndName(1, "Type"), "7");
    EXPECT_EQ(t.GetDataByRowAndName(0, "Note"), "0");
    EXPECT_EQ(t.GetDataByRowAndName(0, "Missing"), "");
}

// No text and no resource both give a table of zero rows that can still be queried. With a last
// argument of 0 the first one is kept in m_path, even when nothing was found there.
TEST(ReadCsvTools, EmptyTextAndMissingResource) {
    ReadCsvTools empty("", 1, 2, 1);
    EXPECT_EQ(empty.GetRowsCount(), 0);
    EXPECT_EQ(empty.GetColumnCount(), 0);
    EXPECT_EQ(empty.GetDataByRowAndCol(0, 0), "");
    ReadCsvTools missing("Test/NoSuchTable", 1, 2, 0);
    EXPECT_EQ(missing.GetRowsCount(), 0);
    EXPECT_EQ(missing.m_path, "Test/NoSuchTable");
}

// Points the process-wide resource root at a res folder under the test's own root, so a table
// written there is found by its short name.
class ConfigDataTest : public AssetFixture {
protected:
    // The old root must be saved before setRoot replaces it; the member initialiser runs ahead of
    // the body, which guarantees that order.
    ConfigDataTest() : m_oldRoot(platform::Resources::root()) { platform::Resources::setRoot(root() + "/res"); }
    // The resource root and the manager both outlive a single test, so both are reset here.
    // Otherwise later tests would look for resources under this test's folder.
    ~ConfigDataTest() override {
        platform::Resources::setRoot(m_oldRoot);
        gyro::ConfigDataManager::Depose();
    }
    std::string m_oldRoot;
};

// LoadJson turns a bare name into FileData/<name>.json under the resource root. A bad record costs
// only itself, while a file that does not hold a list yields no result at all.
TEST_F(ConfigDataTest, ReadsRecordListsAndSkipsBadRecords) {
    writeFile(root() + "/res/FileData/CraftList.json",
              R"([{"ID": 1, "Item_ID": 10, "Item": "Chair", "Zoom": 1.5},
                  {"ID": "two"},
                  7,
                  {"ID": 3, "Description": "三"}])");
    writeFile(root() + "/res/FileData/Empty.json", "");
    writeFile(root() + "/res/FileData/Broken.json", "{\"ID\": 1}");
    writeFile(root() + "/res/Table/Sound.csv", "UniqueID,AudioType\nclick,2\n");
    auto& cfg = gyro::ConfigDataManager::Instance();
    auto crafts = cfg.LoadJson<gyro::CraftDataDefine>("CraftList");
    ASSERT_TRUE(crafts.has_value());
    // Records 1 (text where a number belongs) and 2 (a bare 7) drop out and the list closes up, so
    // index 1 of the result is record 3 of the file. Log messages use the file's numbering.
    ASSERT_EQ(crafts->size(), 2u);
    EXPECT_EQ((*crafts)[0].Item, "Chair");
    EXPECT_EQ((*crafts)[0].Zoom, 1.5);
    EXPECT_EQ((*crafts)[1].Description, "三");
    EXPECT_TRUE(logged(platform::log::Level::Error, "record 1 skipped"));
    // An empty file, a file that does not exist and a single object outside a list all come back
    // as nullopt, which differs from a list with no records.
    EXPECT_FALSE(cfg.LoadJson<gyro::CraftDataDefine>("Empty").has_value());
    EXPECT_FALSE(cfg.LoadJson<gyro::CraftDataDefine>("Nothing").has_value());
    EXPECT_FALSE(cfg.LoadJson<gyro::CraftDataDefine>("Broken").has_value());
    EXPECT_EQ(cfg.getJsonFile("QuestArea"), std::optional<std::string>("QuestArea"));
    EXPECT_FALSE(cfg.getJsonFile("Unknown").has_value());

    ReadCsvTools fromResource("Table/Sound", 1, 2, 0);
    EXPECT_EQ(fromResource.GetDataByRowAndName(0, "AudioType"), "2");
}

// ID holds 32 bits, so the accepted range is -2147483648 to 2147483647. A number beyond it must
// not be cut down to fit: 10000000000 would become 1410065408, and 18446744073709551615 would
// become -1, both of which look like ordinary IDs. 1.5 is refused because it is no integer.
TEST_F(ConfigDataTest, IntegersOutsideTheirMemberRefuseTheRecord) {
    struct Case {
        const char* id;  // the JSON text of the ID member
        bool read;
    };
    const Case cases[] = {{"2147483647", true},   {"-2147483648", true}, {"2147483648", false},          {"10000000000", false},
                          {"-3000000000", false}, {"1.5", false},        {"18446744073709551615", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        clearLog();
        // A fresh name for each case is needed because a reused path would return the first case's
        // text.
        const std::string name = "Levels" + std::to_string(n++);  // resources are read once per path
        // The second record is valid in every case. It shows that refusing record 0 does not take
        // its neighbour along, and it is the last element whether one or two records survive.
        writeFile(root() + "/res/FileData/" + name + ".json",
                  std::string(R"([{"ID": )") + c.id + R"(, "Level": 2}, {"ID": 7, "Level": 3}])");
        const auto levels = gyro::ConfigDataManager::Instance().LoadJson<gyro::PlayerLevelDefine>(name);
        ASSERT_TRUE(levels.has_value());
        ASSERT_EQ(levels->size(), c.read ? 2u : 1u);
        EXPECT_EQ(levels->back().ID, 7);
        if (c.read) {
            EXPECT_EQ(std::to_string(levels->front().ID), c.id);
        }
        // The check works in both directions: a refused record must be logged under its file and
        // number, and an accepted one must leave no such message.
        EXPECT_EQ(logged(platform::log::Level::Error, "FileData/" + name + ": record 0 skipped"), !c.read);
    }
}

TEST(ConfigRecords, DebugTexts) {
    gyro::BlockRGBDefine rgb{1, 2, 3, 4};
    // The braces fill members in declaration order, so reordering a record's members would move
    // these values. The fourth value, "skip", is absent from the expected text: ToString leaves
    // that member out.
    gyro::NpcOutfitDefine outfit{5, 6, 7, "skip", "Hat", "Red hat"};
    gyro::SkillDataDefine skill{1, 2, "Dash", 3, 4, "Fast", 5, 6, 7, 8};
    gyro::SpeedUpDefine speed{1, 2, "Boost", 3, 4, 5, 0.25};
    gyro::QuestDataDefine quest{1, 2, 3, 4};
    gyro::StatsDataDefine stats{1, 2, "HP", "Health"};
    // Only two members are set here, so the expected text also fixes the defaults: 0 for numbers
    // and flags, and empty text for strings.
    gyro::CraftDataDefine craft;
    craft.ID = 9;
    craft.Zoom = 2.0;
    // The texts are compared exactly, including the uneven spaces after commas. Floating-point
    // members print without trailing zeros, so 2.0 appears as 2 and 0.25 stays 0.25.
    const std::pair<std::string, std::string> cases[] = {
        {rgb.ToString(), "ID: 1,R: 2 G: 3, B: 4,"},
        {outfit.ToString(), "ID: 5,Item_ID: 6,Type: 7,Part: Hat,PartName: Red hat"},
        {skill.ToString(),
         "SkillID: 1,Item_ID: 2, SkillName: Dash, CurrentSkillLevel: 3,ExpRequired: 4,Description: Fast,"
         "SkillData: 5,SameSkill: 6,GoodBad: 7,Upgradable: 8"},
        {speed.ToString(), "ID: 1,Item_ID: 2,ItemName: Boost,SpeedUpTime: 3,DiamondValue: 4,AdSpeedUpOdds: 5,GemPerSec: 0.25"},
        {quest.ToString(), "ID: 1,Item_ID: 2,QuestLength: 3,QuestTimes: 4"},
        {stats.ToString(), "ID: 1,Item_ID: 2,Stats: HP,StatsDescr: Health"},
        {craft.ToString(),
         "ID: 9,Item_ID: 0,Item: ,Materials: ,PlayerLevel: 0,Limit: 0,Placable: 0,Eatable: 0,HasTabletop: 0,"
         "CanPlace: 0,WallDecor: 0,IsRug: 0,Description: ,Effect: ,HorizontalSize: ,TableSize: ,Offsets: ,Zoom: 2"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
    EXPECT_EQ(gyro::StrDefine::G_STR_RANK_TIME_FAIL, "每日20:00~23.59可以领奖!");
    EXPECT_EQ(gyro::StrDefine::G_STR_USERINFO_OPEN_FAIL, "");
}

}  // namespace
}  // namespace asset_tests
