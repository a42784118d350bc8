// Custom packs: a level script from outside the game is read strictly, every problem names
// the level, the piece and the reason, and a pack file that is not what the format says is
// refused as a whole.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "levels/CustomPack.h"
#include "levels/LevelScriptCheck.h"
#include "support/Process.h"

namespace gyro {
namespace {

// The templates of this fixture: the plain segment and a few numbered ones.
bool fixtureTemplates(std::int32_t n) { return n == 0 || n == 10 || n == 20 || n == 21 || n == 44; }

// Runs check() over a table of scripts. Good pieces must survive beside bad ones, in script order,
// and each problem carries the zero-based index of its piece: "20-99a-21" keeps 20 and 21 and
// reports one problem at piece 1.
TEST(LevelScriptCheck, ReadsTheNotationAndNamesEveryBadPiece) {
    struct Case {
        const char* script;
        std::vector<MissionData> tokens;
        std::vector<std::pair<std::size_t, const char*>> problems;  // piece, part of the reason
    };
    // A token is segment number, angle and motion index. In "21(90)a" the letter a counts as 1,
    // which gives {21, 90, 1}; g is 7, and a piece without a letter gets 0.
    const Case cases[] = {
        {"10a-20-21(90)a", {{10, 0, 1}, {20, 0, 0}, {21, 90, 1}}, {}},
        {"44(90)-44e-44g-21(270)", {{44, 90, 0}, {44, 0, 5}, {44, 0, 7}, {21, 270, 0}}, {}},
        {"0-20", {{0, 0, 0}, {20, 0, 0}}, {}},
        // The game's own reader would take these quietly; a pack's level may not.
        {"21(90)h", {}, {{0, "'h' is not a motion letter"}}},
        {"20-x-21", {{20, 0, 0}, {21, 0, 0}}, {{1, "does not start with a segment number"}}},
        {"20--21", {{20, 0, 0}, {21, 0, 0}}, {{1, "empty"}}},
        {"", {}, {{0, "empty"}}},
        {"20h", {}, {{0, "'h' is not a motion letter"}}},
        {"20ab", {}, {{0, "'b' follows the end"}}},
        {"21(90", {}, {{0, "closing parenthesis"}}},
        {"21(x)", {}, {{0, "angle"}}},
        // A "-" always separates pieces, so no angle is negative.
        {"21(-5)", {}, {{0, "angle"}, {1, "')' is not a motion letter"}}},
        {" 20", {}, {{0, "does not start"}}},
        {"99999999999", {}, {{0, "too large"}}},
        {"20-99a-21", {{20, 0, 0}, {21, 0, 0}}, {{1, "no segment template 99"}}},
    };
    for (const Case& c : cases) {
        const CheckedScript got = LevelScriptCheck::check(c.script, fixtureTemplates);
        EXPECT_EQ(got.tokens, c.tokens) << c.script;
        // The loop below indexes got.problems by the expected count, so a mismatch has to end the
        // test here.
        ASSERT_EQ(got.problems.size(), c.problems.size()) << c.script;
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(got.problems[i].piece, c.problems[i].first) << c.script;
            EXPECT_NE(got.problems[i].reason.find(c.problems[i].second), std::string::npos)
                << c.script << ": " << got.problems[i].reason;
        }
        // ok() depends on the problems and not on the tokens: "20--21" yields two tokens and is
        // still not ok.
        EXPECT_EQ(got.ok(), c.problems.empty()) << c.script;
    }
}

TEST(CustomPack, AWellFormedPackReadsWithItsTokensAndChecksum) {
    const std::string text =
        R"({"name": "Spirals", "author": "Ada", "levels": [{"name": "One", "script": "10a-20-21(90)a"}, {"name": "Two", "script": "44g"}]})";
    // The folder is handed over as plain text beside the pack's content; no such folder is created
    // for this test.
    PackReadResult r = CustomPackReader::parse(text, "/packs/spirals", fixtureTemplates);
    // If the pack was refused, the first problem is printed as the cause; the empty() check keeps
    // the message from indexing an empty list.
    ASSERT_TRUE(r.pack) << (r.problems.empty() ? "" : r.problems[0]);
    EXPECT_EQ(r.pack->name, "Spirals");
    EXPECT_EQ(r.pack->author, "Ada");
    ASSERT_EQ(r.pack->levels.size(), 2u);
    EXPECT_EQ(r.pack->levels[0].tokens, (std::vector<MissionData>{{10, 0, 1}, {20, 0, 0}, {21, 90, 1}}));
    EXPECT_EQ(r.pack->levels[1].name, "Two");
    EXPECT_EQ(r.pack->checksum.size(), 16u);
    // One changed byte is another pack to check.
    std::string changed = text;
    // Two steps turn "44g" into "10g": first "14g", then the 4 after the 1 becomes 0. Stopping
    // after the first would leave segment 14, which fixtureTemplates does not know, and the pack
    // would be refused instead of getting another checksum.
    changed[changed.find("44g")] = '1';
    changed[changed.find("14g") + 1] = '0';
    PackReadResult other = CustomPackReader::parse(changed, "/packs/spirals", fixtureTemplates);
    ASSERT_TRUE(other.pack);
    EXPECT_NE(other.pack->checksum, r.pack->checksum);
}

// A refused pack has to list every problem, not just the first: "{}" reports all three missing
// fields. Messages count levels and pieces from 1, unlike the index from LevelScriptCheck, so in
// "20-20h-77" the piece 20h is piece 2 here and would be index 1 there.
TEST(CustomPack, MalformedPacksAreRefusedWithEveryProblemNamed) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<const char*> problems;
    };
    const Case cases[] = {
        {"not JSON", "{\"name\": ", {"not valid JSON"}},
        {"a list", "[]", {"one object"}},
        {"no fields", "{}", {"\"name\" must be a text", "\"author\" must be a text", "\"levels\" must be a list"}},
        {"empty name, no levels", R"({"name": "", "author": "A", "levels": []})", {"\"name\" is empty", "at least one level"}},
        {"level not an object", R"({"name": "P", "author": "A", "levels": [3]})", {"level 1: must be an object"}},
        {"level without script",
         R"({"name": "P", "author": "A", "levels": [{"name": "L"}]})",
         {"level 1: \"script\" must be a text"}},
        {"script of a number",
         R"({"name": "P", "author": "A", "levels": [{"name": "L", "script": 20}]})",
         {"level 1: \"script\" must be a text"}},
        {"bad pieces in two levels",
         R"({"name": "P", "author": "A", "levels": [{"name": "Fine", "script": "20"}, {"name": "Odd", "script": "20-20h-77"}]})",
         {"level 2 'Odd': piece 2 \"20h\": 'h' is not a motion letter",
          "level 2 'Odd': piece 3 \"77\": the game has no segment template 77"}},
    };
    for (const Case& c : cases) {
        PackReadResult r = CustomPackReader::parse(c.text, "/packs/p", fixtureTemplates);
        EXPECT_FALSE(r.pack) << c.name;
        // The exact count catches surplus problems as well as missing ones, and it guards the
        // indexing in the loop.
        ASSERT_EQ(r.problems.size(), c.problems.size()) << c.name;
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_NE(r.problems[i].find(c.problems[i]), std::string::npos) << c.name << ": " << r.problems[i];
    }
}

// Covers the three ways a folder can fail to give a pack: broken JSON, no pack.json, and a file
// over the size limit. installed() must skip the bad folders and still return the good pack.
TEST(CustomPack, InstalledPacksAreReadFromTheirFoldersAndBadOnesLeftOut) {
    testing_support::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() + "/a-good");
    fs::create_directories(dir.path() + "/b-bad");
    fs::create_directories(dir.path() + "/c-empty");
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // anything reads it. The same holds for the two writes below.
    std::ofstream(dir.path() + "/a-good/pack.json")
        << R"({"name": "Good", "author": "A", "levels": [{"name": "L", "script": "20"}]})";
    std::ofstream(dir.path() + "/b-bad/pack.json") << "{";
    // A JSON file directly in the root, outside any pack folder, must not turn up as a pack.
    std::ofstream(dir.path() + "/stray.json") << "{}";
    PackReadResult good = CustomPackReader::read(dir.path() + "/a-good", fixtureTemplates);
    ASSERT_TRUE(good.pack);
    EXPECT_EQ(good.pack->folder, dir.path() + "/a-good");
    PackReadResult missing = CustomPackReader::read(dir.path() + "/c-empty", fixtureTemplates);
    EXPECT_FALSE(missing.pack);
    // at(0) throws if the list is empty, so a refusal without a reason fails the test instead of
    // reading past the end.
    EXPECT_NE(missing.problems.at(0).find("pack.json cannot be read"), std::string::npos) << missing.problems[0];

    const std::vector<CustomPack> packs = CustomPackReader::installed(dir.path(), fixtureTemplates);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].name, "Good");

    // Opening the stream truncates the broken file from above. The new content is one byte over
    // kMaxFileBytes, the smallest size that is too big.
    std::ofstream big(dir.path() + "/b-bad/pack.json");
    big << std::string(CustomPackReader::kMaxFileBytes + 1, ' ');
    // This stream has a name and lives until the end of the test, so it must be closed by hand;
    // otherwise buffered bytes might be missing when read() looks at the file.
    big.close();
    PackReadResult tooBig = CustomPackReader::read(dir.path() + "/b-bad", fixtureTemplates);
    EXPECT_FALSE(tooBig.pack);
    EXPECT_NE(tooBig.problems.at(0).find("more than"), std::string::npos) << tooBig.problems[0];
}

}  // namespace
}  // namespace gyro
