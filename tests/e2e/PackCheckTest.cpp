// --check-pack of the real binary: the shipped example pack is valid and every level is
// passed by the autopilot; a malformed pack is refused with every problem named.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Process.h"

using testing_support::runProcess;
using testing_support::TempDir;

namespace {

// Runs the game's own checker on the pack in the source tree and reads its verdict twice: from the
// exit status and from the text. The status alone would not show that the checker looked at each
// level.
TEST(PackCheck, TheExamplePackIsPassable) {
    TempDir dir;
    auto r = runProcess(GYRO_EXE,
                        {"--data-dir", dir.path(), "--check-pack", std::string(GYRO_SOURCE_DIR) + "/examples/packs/first-spins"},
                        "", 300);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // Each expected text stops at the opening parenthesis, so what the checker prints inside it is
    // free to change. The numbers and names must follow the pack: renaming or reordering its
    // levels means editing this list too.
    for (const char* level :
         {"level 1 'Warm-up': passable (", "level 2 'Quarter turns': passable (", "level 3 'Swing back': passable ("})
        EXPECT_NE(r.out.find(level), std::string::npos) << level << "\n" << r.out;
    EXPECT_NE(r.out.find("every level is passable"), std::string::npos) << r.out;
}

TEST(PackCheck, MalformedPacksAreRefusedWithTheirProblems) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* packJson;  // null: no pack.json at all
        std::vector<const char*> lines;
    };
    // The script "20-20h-98" is cut at the dashes: piece 1 is "20", piece 2 "20h", piece 3 "98".
    // Two lines are expected from this one run, so the checker has to go on after the first
    // problem it finds.
    const Case cases[] = {
        {"bad pieces",
         R"({"name": "P", "author": "A", "levels": [{"name": "Odd", "script": "20-20h-98"}]})",
         {"level 1 'Odd': piece 2 \"20h\": 'h' is not a motion letter",
          "level 1 'Odd': piece 3 \"98\": the game has no segment template 98"}},
        {"not JSON", "{\"name\"", {"pack.json is not valid JSON"}},
        {"no pack file", nullptr, {"pack.json cannot be read"}},
    };
    for (const Case& c : cases) {
        // The case name is also the folder name, so it must be unique and valid in a path. The
        // spaces in these names also check that a pack path is taken whole.
        const std::string pack = dir.path() + "/" + c.name;
        std::filesystem::create_directories(pack);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the game starts. With a null packJson the folder exists but stays empty.
        if (c.packJson) std::ofstream(pack + "/pack.json") << c.packJson;
        auto r = runProcess(GYRO_EXE, {"--data-dir", dir.path() + "/data", "--check-pack", pack}, "", 60);
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.out << r.err;
        EXPECT_NE(r.out.find("is malformed"), std::string::npos) << c.name << ": " << r.out;
        for (const char* line : c.lines)
            EXPECT_NE(r.out.find(line), std::string::npos) << c.name << ": " << line << "\n" << r.out;
        EXPECT_EQ(r.out.find("passable"), std::string::npos) << c.name;
    }
}

}  // namespace
